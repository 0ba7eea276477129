/*
 * Builds a column of checkable buttons from a list of tools and turns mouse input on them into
 * signals. setTools fills toolOf_, the map from button to tool that the click handler, setCurrent,
 * buttonFor and the event filter all look up. It holds plain pointers, so the tools must stay
 * alive until another setTools call replaces them. A rebuild leaves no button checked; setCurrent
 * then marks one without emitting chosen, which comes from a click or a shortcut.
 */
#include "host/ui/toolbox.h"

#include "host/runtime/host_objects.h"
#include "host/ui/builtin_tools.h"
#include "host/ui/tool_icons.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace gw::ui {

namespace {

constexpr int kButtonSize = 36;

// Keys designers already know for the host's own tools; a module's tool takes the first
// letter of its title that no other tool has.
QKeySequence shortcutFor(const Tool& tool, std::vector<QChar>& taken) {
    QChar key;
    if (const BuiltInTool* builtIn = builtInToolFor(tool))
        key = QChar::fromLatin1(builtIn->shortcut);
    else if (tool.owner)
        for (QChar letter : QString::fromStdString(tool.title).toUpper())
            if (letter >= 'A' && letter <= 'Z' &&
                std::find(taken.begin(), taken.end(), letter) == taken.end()) {
                key = letter;
                break;
            }
    // A module's title with no free letter from A to Z gives no shortcut. If M is already taken,
    // "Measure" gets E, which is then taken for the tools after it.
    if (key.isNull()) return {};
    taken.push_back(key);
    return QKeySequence(QString(key));
}

QFrame* groupSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

Toolbox::Toolbox(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)), buttons_(new QButtonGroup(this)) {
    layout_->setContentsMargins(4, 6, 4, 6);
    layout_->setSpacing(2);
    buttons_->setExclusive(true);
    connect(buttons_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
        if (Tool* tool = toolOf_[static_cast<QToolButton*>(button)]) emit chosen(tool);
    });
}

void Toolbox::setTools(const std::vector<Tool*>& tools) {
    // Buttons leave the group and the map before they are deleted, so neither is left pointing at
    // a freed widget. The takeAt loop also removes the separators and the final stretch, whose
    // null widget() is harmless to delete.
    for (auto& [button, tool] : toolOf_)
        buttons_->removeButton(button);
    toolOf_.clear();
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }

    std::vector<QChar> takenKeys; // the host's own, whatever order the tools come in
    for (const BuiltInTool& builtIn : builtInTools())
        takenKeys.push_back(QChar::fromLatin1(builtIn.shortcut));
    // Groups keep the order of their first appearance: tools in groups 2, 1, 2 give both tools of
    // group 2, a separator, then the one of group 1.
    std::vector<int> groups;
    for (const Tool* tool : tools)
        if (std::find(groups.begin(), groups.end(), tool->group) == groups.end())
            groups.push_back(tool->group);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0) layout_->addWidget(groupSeparator(this));
        for (Tool* tool : tools) {
            if (tool->group != groups[g]) continue;
            auto* button = new QToolButton(this);
            button->setCheckable(true);
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(kButtonSize, kButtonSize);
            button->setIconSize(QSize(24, 24));
            const QIcon icon = toolIcon(*tool);
            if (icon.isNull())
                button->setText(QString::fromStdString(tool->name).left(2));
            else
                button->setIcon(icon);
            QString tip =
                QString::fromStdString(tool->tooltip.empty() ? tool->name : tool->tooltip);
            if (const QKeySequence key = shortcutFor(*tool, takenKeys); !key.isEmpty()) {
                button->setShortcut(key);
                tip += " (" + key.toString(QKeySequence::NativeText) + ")";
            }
            if (tool->owner) tip += tr("\nDouble-click for its options");
            button->setToolTip(tip);
            button->setAccessibleName(QString::fromStdString(tool->name));
            button->installEventFilter(this);
            buttons_->addButton(button);
            toolOf_[button] = tool;
            layout_->addWidget(button, 0, Qt::AlignHCenter);
        }
    }
    layout_->addStretch(1);
}

void Toolbox::setCurrent(const Tool* tool) {
    if (QToolButton* button = buttonFor(tool)) {
        button->setChecked(true);
        return;
    }
    // No tool: no button stays pressed.
    buttons_->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, so this loop works only while
    // exclusivity is off.
    for (auto& [button, owner] : toolOf_)
        button->setChecked(false);
    buttons_->setExclusive(true);
}

QToolButton* Toolbox::buttonFor(const Tool* tool) const {
    for (auto& [button, owner] : toolOf_)
        if (owner == tool) return button;
    return nullptr;
}

bool Toolbox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto found = toolOf_.find(static_cast<QToolButton*>(watched));
        // The first click of the pair has already emitted chosen; consuming this event keeps the
        // button from taking the second press as another click.
        if (found != toolOf_.end()) {
            emit optionsRequested(found->second);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace gw::ui
