#pragma once
// The toolbox: one button per tool, the tools of one toolbox group side by side under each
// other, groups set apart. A click chooses a tool; a double-click asks for its options.

#include <QWidget>

#include <map>
#include <vector>

class QButtonGroup;
class QToolButton;
class QVBoxLayout;

namespace gw {
struct Tool;
}

namespace gw::ui {

class Toolbox : public QWidget {
    Q_OBJECT
  public:
    explicit Toolbox(QWidget* parent = nullptr);

    // One button for each tool, in the order given; tools with the same group stay together.
    void setTools(const std::vector<Tool*>& tools);
    void setCurrent(const Tool* tool);
    QToolButton* buttonFor(const Tool* tool) const;

  signals:
    void chosen(Tool* tool);
    void optionsRequested(Tool* tool);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QVBoxLayout* layout_;
    QButtonGroup* buttons_;
    std::map<QToolButton*, Tool*> toolOf_;
};

} // namespace gw::ui
