// The base of every dialog window: a QDialog built from its template that offers the core its
// view and forwards events.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "platform/qt/dialog_units.h"
#include "res/dialog_layout.h"
#include "ui/dialog.h"
#include "ui/dialog_view.h"

namespace velmora::qt {

class DialogWidget : public QDialog, public DialogView {
    Q_OBJECT

public:
    // A window for layout; the About and path setup dialogs need nothing more.
    DialogWidget(const DialogLayout& layout, QWidget* owner);

    // Forwards this window's events to dialog until the run ends.
    void Bind(CDialog* dialog) { m_dialog = dialog; }
    // Shows the window and runs it until the dialog ends it; the dialog's result.
    int Run();

    std::string GetItemText(int id) const override;
    void SetItemText(int id, std::string_view text) override;
    void EndDialog(int result) override;

    // Escape and the close box arrive here.
    void reject() override;
    void accept() override;

    // The window flags that ask the window manager for what the template's style says.
    static Qt::WindowFlags FlagsFor(const DialogLayout& layout);

protected:
    // Starts an empty window; the subclass builds the controls with BuildControls.
    DialogWidget(const DialogLayout& layout, QWidget* owner, bool buildControls);

    CDialog* Dialog() const { return m_dialog; }
    const DialogLayout& Layout() const { return m_layout; }
    const DialogUnits& Units() const { return m_units; }
    void Forward(unsigned id);
    // Creates the template's controls in template order, which is the tab order, each on the
    // widget parentOf gives for it at its template place, and gives the focus to the first tab
    // stop. Returns them in template order.
    std::vector<QWidget*> BuildControls(
        const std::function<QWidget*(const ControlLayout&)>& parentOf);

private:
    QWidget* FindControl(int id) const;
    QWidget* BuildControl(QWidget* parent, const ControlLayout& control);

    const DialogLayout& m_layout;
    DialogUnits m_units;
    CDialog* m_dialog = nullptr;
    std::optional<int> m_endedEarly;  // EndDialog before the window ran
    bool m_running = false;
};

}  // namespace velmora::qt
