// The main window: menu bar, the ROM list above the output pane.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/qt/dialog_widget.h"
#include "ui/window_place.h"

class QAction;
class QSplitter;

namespace velmora::qt {

class QtOutputPane;
class QtRomList;

class MainWindowWidget final : public DialogWidget {
    Q_OBJECT

public:
    explicit MainWindowWidget(QWidget* owner = nullptr);

    OutputPane* FindOutputPane(int id) override;
    RomList* FindRomList(int id) override;
    bool AppendSystemMenuEntry(unsigned id, std::string_view text) override;
    void SetIcons() override;
    void CheckMenuItem(unsigned id, bool checked) override;
    void FocusControl(int id) override;

    QtRomList* List() const { return m_romList; }
    QtOutputPane* Output() const { return m_output; }

    // Opens the window, once shown, where kept says when that fits on a screen of the desktop
    // now, else centred; kept's maximised state and split return either way.
    void OpenAt(const std::optional<WindowPlace>& kept);
    // Where the window is, as a later run should open it.
    WindowPlace Place() const;
    // Told the window's place as the window closes, when the user has changed it.
    std::function<void(const WindowPlace& place)> onClosing;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildClient();
    void ShowBackgroundMenu(const QPoint& position);
    void NoteNormalPlace();
    void CheckPlace();
    void NoteOpenedPlace();
    // The parts' heights once the window's height has changed by change.
    QList<int> SplitAfter(int change) const;
    void KeepOnScreen();

    QtRomList* m_romList = nullptr;
    QtOutputPane* m_output = nullptr;
    QWidget* m_client = nullptr;
    QSplitter* m_split = nullptr;
    WindowPlace m_normal;           // the place the window has, or last had, when not maximised
    QPoint m_asked;                 // where OpenAt put the frame's top left corner
    bool m_placeUnchecked = false;  // shown, but not yet checked with its real decorations
    SectionValues m_openedAs;       // the place as the window opened
    std::map<unsigned, QAction*> m_commands;
    unsigned m_aboutEntryId = 0;
    QString m_aboutEntryText;
};

}  // namespace velmora::qt
