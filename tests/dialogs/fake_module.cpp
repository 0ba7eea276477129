/*
 * Sets up what a dialog test runs on and takes it down again: one application for the process, a
 * manager that owns the in-memory resources, and a sink that copies log records into the fixture.
 * create() stores a template just before the suite asks for it by id, and records() filters the
 * log by "ev", keeping its order.
 */
#include "fake_module.h"

#include "host/runtime/log.h"

#include <QApplication>
#include <QBuffer>

namespace gw::dialogs::testing {
namespace {

// Never destroyed: Qt's own statics may already be gone when the program's are.
QApplication& application() {
    // QApplication refers to argc and argv for as long as it lives, so they must not be locals.
    static int argc = 1;
    static char name[] = "dialogs_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace

std::vector<unsigned char> solidPng(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

DialogTemplate makeTemplate(int id, std::vector<DialogItem> items, int width, int height) {
    DialogTemplate dialogTemplate;
    dialogTemplate.id = id;
    dialogTemplate.title = "Test " + std::to_string(id);
    dialogTemplate.width = width;
    dialogTemplate.height = height;
    dialogTemplate.items = std::move(items);
    return dialogTemplate;
}

DialogTest::DialogTest() {
    application();
    auto fake = std::make_unique<FakeResources>();
    resources = fake.get();
    manager = std::make_unique<DialogManager>(std::move(fake));
    ObservationLog::setSink([this](const QJsonObject& record) { log.push_back(record); });
}

DialogTest::~DialogTest() {
    // The sink captures this, so it is removed before the members go. Deletions Qt has put off are
    // run last, so they do not spill into the next test.
    ObservationLog::setSink(nullptr);
    manager.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

DialogRef DialogTest::create(const DialogTemplate& dialogTemplate, ADMDialogInitProc init) {
    resources->dialogs[dialogTemplate.id] = dialogTemplate;
    return dialog.Create(plugin(), "Test", dialogTemplate.id, 0, init, nullptr, 0);
}

std::vector<QJsonObject> DialogTest::records(const QString& ev) const {
    std::vector<QJsonObject> found;
    for (const auto& record : log)
        if (record["ev"].toString() == ev) found.push_back(record);
    return found;
}

} // namespace gw::dialogs::testing
