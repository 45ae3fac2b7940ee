// Pop-ups are matched by their text, mnemonic included, as the tables write them.
#include "platform/qt/main_menu.h"

#include <QMenu>
#include <QMenuBar>

namespace velmora::qt {
namespace {

class MenuBuilder {
public:
    MenuBuilder(QMenuBar& menuBar, const std::function<void(unsigned id)>& command)
        : m_menuBar(menuBar), m_command(command) {}

    void AddPopup(const MenuPopup& popup) {
        QMenu* menu = m_menuBar.addMenu(QString::fromUtf8(popup.text));
        // Pop-ups are keyed by the title Qt holds, mnemonic included, which is what an addition
        // must name to reach them.
        m_popups[menu->title()] = menu;
        for (const MenuEntry& entry : popup.entries) {
            AddEntry(*menu, entry, nullptr);
        }
    }

    void Add(const MenuAddition& addition) {
        // The reference into the map creates an empty entry for an unknown title, which is filled
        // with the new pop-up just below.
        QMenu*& menu = m_popups[QString::fromUtf8(addition.popup)];
        if (menu == nullptr) {
            const QList<QAction*> popups = m_menuBar.actions();
            menu = new QMenu(QString::fromUtf8(addition.popup), &m_menuBar);
            // A new pop-up goes before the bar's last pop-up, or at the end when the bar is still
            // empty.
            m_menuBar.insertMenu(popups.isEmpty() ? nullptr : popups.last(), menu);
        }
        const QList<QAction*> present = menu->actions();
        QAction* before = nullptr;
        // An after of zero puts the entries at the top of the pop-up.
        if (addition.after == 0) {
            before = present.isEmpty() ? nullptr : present.first();
        } else if (const auto after = m_commands.find(addition.after); after != m_commands.end()) {
            const qsizetype at = present.indexOf(after->second);
            // When the command is the last entry, or no longer in this pop-up, nothing follows it
            // and the entries are appended; a command not known at all also leaves them appended.
            before = at >= 0 && at + 1 < present.size() ? present[at + 1] : nullptr;
        }
        for (const MenuEntry& entry : addition.entries) {
            // Every entry is inserted before the same action, so the additions keep their table
            // order.
            AddEntry(*menu, entry, before);
        }
    }

    std::map<unsigned, QAction*> Commands() const { return m_commands; }

private:
    void AddEntry(QMenu& menu, const MenuEntry& entry, QAction* before) {
        // An entry without text is a separator.
        if (entry.text == nullptr) {
            menu.insertSeparator(before);
            return;
        }
        auto* action = new QAction(QString::fromUtf8(entry.text), &menu);
        action->setObjectName(QString::fromUtf8(entry.name));
        action->setShortcut(
            QKeySequence(QString::fromUtf8(entry.shortcut), QKeySequence::PortableText));
        action->setCheckable(entry.checkable);
        const unsigned id = entry.id;
        QObject::connect(action, &QAction::triggered, &menu,
                         [command = m_command, id] { command(id); });
        menu.insertAction(before, action);
        // A command id seen twice keeps only its last action.
        m_commands[id] = action;
    }

    QMenuBar& m_menuBar;
    std::function<void(unsigned id)> m_command;
    std::map<QString, QMenu*> m_popups;
    std::map<unsigned, QAction*> m_commands;
};

}  // namespace

std::map<unsigned, QAction*> BuildMainMenu(QMenuBar& menuBar, const std::vector<MenuPopup>& menu,
                                           const std::vector<MenuAddition>& additions,
                                           const std::function<void(unsigned id)>& command) {
    MenuBuilder builder(menuBar, command);
    // Pop-ups come first because additions find their place through the pop-ups and commands
    // recorded while building them.
    for (const MenuPopup& popup : menu) {
        builder.AddPopup(popup);
    }
    for (const MenuAddition& addition : additions) {
        builder.Add(addition);
    }
    return builder.Commands();
}

}  // namespace velmora::qt
