// What reaches modules from the host's side: notifications, timer periods, redraws, alerts.
#include "host/runtime/host_state.h"
#include "host/runtime/log.h"

#include <QApplication>
#include <QJsonArray>
#include <QMessageBox>

#include <utility>

namespace gw {

namespace {

// Where a view sits in the log: its index among its document's views.
int viewIndex(const doc::Workspace& workspace, const doc::DocumentView* view) {
    // The index counts within one document, so the first views of two documents both log as 0. A
    // view that no open document holds gives -1.
    for (const auto& document : workspace.documents())
        for (std::size_t i = 0; i < document->views().size(); ++i)
            if (document->views()[i].get() == view) return static_cast<int>(i);
    return -1;
}

QJsonArray rectJson(const ViewRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

void Host::notify(const char* hostNotifier, void* notifyData) {
    if (!hostNotifier) return;
    // A notifier added while others run is not sent this notification.
    const std::size_t count = state_->objects.notifiers().size();
    // Goes by index and reads the list afresh on each pass, because a handler may add a notifier
    // and make the vector reallocate. The record itself sits behind a unique_ptr and does not
    // move.
    for (std::size_t i = 0; i < count; ++i) {
        Notifier& notifier = *state_->objects.notifiers()[i];
        if (notifier.type != hostNotifier || !notifier.owner) continue;
        NotifierMessage message{};
        message.notifier = reinterpret_cast<NotifierHandle>(&notifier);
        message.type = notifier.type.c_str();
        message.notifyData = notifyData;
        // The result is dropped, so an error from one module does not keep the notification from
        // the others.
        send(*notifier.owner, kNotifierCaller, kNotifySelector, &message.d);
    }
}

// Sends one message for each full period that has passed and keeps the remainder. With a period of
// 60 and 30 already elapsed, advancing by 100 makes 130: two messages go out and 10 stay for next
// time. A timer that is switched off gathers no time. Periods must be positive for the catch-up to
// run out.
void Host::advanceTime(int sixtieths) {
    const std::size_t count = state_->objects.timers().size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *state_->objects.timers()[i];
        if (!timer.active || !timer.owner) continue;
        timer.elapsed += sixtieths;
        // The module may switch its timer off in the middle of a catch-up.
        while (timer.active && timer.elapsed >= timer.period) {
            // Taken off before the call, so a handler that leads back into advanceTime does not
            // fire the same period again.
            timer.elapsed -= timer.period;
            TimerMessage message{};
            message.timer = reinterpret_cast<TimerHandle>(&timer);
            send(*timer.owner, kTimerCaller, kGoSelector, &message.d);
        }
    }
}

void Host::invalidate(doc::DocumentView* view, const ViewRect& rect) {
    // Nothing is drawn here; the area waits until takeInvalidations collects it.
    state_->invalidations.push_back({view, rect});
    if (ObservationLog::enabled())
        ObservationLog::record({{"ev", "invalidate"},
                                {"view", viewIndex(workspace_, view)},
                                {"rect", rectJson(rect)}});
}

std::vector<Invalidation> Host::takeInvalidations() {
    // Leaves an empty list behind, so areas invalidated while this batch is being drawn go into
    // the next one.
    return std::exchange(state_->invalidations, {});
}

void Host::drawAnnotations(doc::DocumentView* view, PortRef port,
                           const std::vector<ViewRect>& areas) {
    // One array serves all annotators and dies with this call, so a module may use the pointer
    // only while it handles the message.
    std::vector<RealRect> rects;
    for (const ViewRect& area : areas)
        rects.push_back({float(area.left), float(area.top), float(area.right), float(area.bottom)});
    const std::size_t count = state_->objects.annotators().size();
    for (std::size_t i = 0; i < count; ++i) {
        Annotator& annotator = *state_->objects.annotators()[i];
        if (!annotator.owner) continue;
        AnnotatorMessage message{};
        message.annotator = reinterpret_cast<AnnotatorHandle>(&annotator);
        message.view = reinterpret_cast<DocumentViewHandle>(view);
        message.port = port;
        message.invalidationRects = rects.empty() ? nullptr : rects.data();
        message.invalidationRectCount = static_cast<int32_t>(rects.size());
        send(*annotator.owner, kAnnotationCaller, kDrawSelector, &message.d);
    }
}

void Host::alert(const QString& text) {
    ObservationLog::record({{"ev", "alert"}, {"text", text}});
    // A message box needs a QApplication; the cast gives null under a plain QCoreApplication or
    // with no application at all, and then the log record is the only trace.
    if (state_->windowShown && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::information(QApplication::activeWindow(), "Gaugewren Host", text);
}

} // namespace gw
