// The main window: menu bar, the ROM list above the output pane.
#pragma once

#include <map>

#include "platform/qt/dialog_widget.h"

class QAction;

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

    QtRomList* List() const { return m_romList; }
    QtOutputPane* Output() const { return m_output; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowBackgroundMenu(const QPoint& position);

    QtRomList* m_romList = nullptr;
    QtOutputPane* m_output = nullptr;
    QWidget* m_client = nullptr;
    std::map<unsigned, QAction*> m_commands;
    unsigned m_aboutEntryId = 0;
    QString m_aboutEntryText;
};

}  // namespace velmora::qt
