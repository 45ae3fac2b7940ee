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
class WindowPlaceKeeper;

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

    // Puts the window, before it is shown, where kept says when that fits on a screen now, else
    // centred; kept's maximised state and split return either way.
    void OpenAt(const std::optional<WindowPlace>& kept);
    // Where the window is, as a later run should open it.
    WindowPlace Place() const;
    // Told the window's place as the window closes, when the user has changed it.
    std::function<void(const WindowPlace& place)> onClosing;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildClient();
    void ShowBackgroundMenu(const QPoint& position);

    QtRomList* m_romList = nullptr;
    QtOutputPane* m_output = nullptr;
    QWidget* m_client = nullptr;
    QSplitter* m_split = nullptr;
    WindowPlaceKeeper* m_place = nullptr;
    std::map<unsigned, QAction*> m_commands;
    unsigned m_aboutEntryId = 0;
    QString m_aboutEntryText;
};

}  // namespace velmora::qt
