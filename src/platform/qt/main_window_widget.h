// The main window: menu bar, the ROM list above the output pane.
#pragma once

#include "platform/qt/dialog_widget.h"

class QMenuBar;

namespace velmora::qt {

class QtFilePicker;
class QtGameNames;
class QtOutputPane;
class QtRomList;

class MainWindowWidget final : public DialogWidget {
    Q_OBJECT

public:
    // After each listing of the ROM directory, picker opens there, when there is one.
    // and its list shows the full names that gameNames brings.
    explicit MainWindowWidget(QWidget* owner = nullptr, QtFilePicker* picker = nullptr,
                              QtGameNames* gameNames = nullptr);

    OutputPane* FindOutputPane(int id) override;
    RomList* FindRomList(int id) override;
    bool AppendSystemMenuEntry(unsigned id, std::string_view text) override;
    void SetIcons() override;

    QtRomList* RomListWidget() const { return m_romList; }
    QtOutputPane* Output() const { return m_output; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenu(QMenuBar* menuBar);
    void ShowBackgroundMenu(const QPoint& position);

    QtRomList* m_romList = nullptr;
    QtOutputPane* m_output = nullptr;
    QWidget* m_client = nullptr;
    unsigned m_aboutEntryId = 0;
    QString m_aboutEntryText;
};

}  // namespace velmora::qt
