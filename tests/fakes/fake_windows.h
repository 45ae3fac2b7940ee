// Fakes of the window seams: a dialog runner driven by scripts, views, list box, picker, store.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_output_pane.h"
#include "settings/settings_store.h"
#include "ui/dialog.h"
#include "ui/file_picker.h"
#include "ui/game_names.h"
#include "ui/rom_list.h"

namespace velmora::testing {

class FakeListBox : public RomList {
public:
    int GetCurSel() const override { return selected; }
    // at() makes an index outside the entries throw rather than read past the list.
    std::string GetText(int index) const override { return entries.at(index); }
    // An entry shows its real name unless its text is listed in changedNames.
    bool ShowsRealName(int index) const override {
        return changedNames.count(entries.at(index)) == 0;
    }
    // Every asked directory is logged; an unknown one fails with a message and leaves entries,
    // selection and failure untouched, while a known one replaces the entries, clears the
    // selection and clears any earlier failure text.
    DirListResult DirList(const std::string& directory) override {
        listed.push_back(directory);
        const auto found = directories.find(directory);
        if (found == directories.end()) {
            return {false, "No such file or directory"};
        }
        entries = found->second;
        selected = -1;
        failure.clear();
        return {true, {}};
    }
    // With duplicate texts the last match is selected; no match leaves the selection as it was.
    void SelectEntry(const std::string& text) override {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == text) {
                selected = static_cast<int>(i);
            }
        }
    }
    // A failure replaces the listing, so nothing can stay selected.
    void ShowListingFailure(std::string_view text) override {
        entries.clear();
        selected = -1;
        failure = std::string(text);
    }
    void SetViewOptions(const ViewOptions& options) override { viewOptions.push_back(options); }

    std::vector<std::string> entries;
    int selected = -1;
    std::map<std::string, std::vector<std::string>> directories;  // what exists on "disk"
    std::set<std::string> changedNames;  // entries the list shows under another name
    std::vector<std::string> listed;
    std::string failure;                   // what the list says instead of entries
    std::vector<ViewOptions> viewOptions;  // each time they were set
};

class FakeDialogView : public DialogView {
public:
    // An item never set reads as empty text.
    std::string GetItemText(int id) const override {
        const auto found = items.find(id);
        return found == items.end() ? std::string() : found->second;
    }
    void SetItemText(int id, std::string_view text) override { items[id] = std::string(text); }
    void EndDialog(int result) override { this->result = result; }
    // Only a view with hasControls hands out its pane and list; others answer null, as a dialog
    // without those controls would.
    OutputPane* FindOutputPane(int) override { return hasControls ? &pane : nullptr; }
    RomList* FindRomList(int) override { return hasControls ? &list : nullptr; }
    bool AppendSystemMenuEntry(unsigned id, std::string_view text) override {
        systemMenu.emplace_back(id, std::string(text));
        return true;
    }
    void SetIcons() override { iconsSet = true; }
    void FocusControl(int id) override { focused.push_back(id); }
    void CheckMenuItem(unsigned id, bool checked) override { checkedItems[id] = checked; }

    std::map<int, std::string> items;
    std::map<unsigned, bool> checkedItems;
    int result = 0;  // 0 while the dialog has not ended
    bool hasControls = false;
    FakeOutputPane pane;
    FakeListBox list;
    std::vector<std::pair<unsigned, std::string>> systemMenu;
    bool iconsSet = false;
    std::vector<int> focused;
};

// Runs each dialog the way a front end would: attach, initialise, show, then play the next
// script queued for its template, which stands for what the user does.
class FakeDialogRunner : public DialogRunner {
public:
    using Script = std::function<void(CDialog&, FakeDialogView&)>;

    FakeDialogRunner() { mainView.hasControls = true; }

    // The main template always runs on mainView, so its controls keep their state across runs; any
    // other template gets a fresh view each run. result is reset so an earlier run's end is not
    // taken for this one. At most one queued script plays per run, after OnInitDialog; a run whose
    // result is still 0 after it gets Cancel.
    int RunModal(CDialog& dialog) override {
        const unsigned id = dialog.TemplateId();
        FakeDialogView ownView;
        FakeDialogView& view = id == mainTemplate ? mainView : ownView;
        view.result = 0;
        dialog.Attach(&view);
        dialog.OnInitDialog();
        events.push_back("show " + std::to_string(id));
        auto& queue = scripts[id];
        if (!queue.empty()) {
            Script script = std::move(queue.front());
            queue.pop_front();
            script(dialog, view);
        }
        if (view.result == 0) {
            dialog.OnCommand(kIdCancel);  // a dialog nobody scripted is closed with Escape
        }
        events.push_back("end " + std::to_string(id));
        dialog.Attach(nullptr);
        // The view is copied out after detaching, so a test can still inspect a non-main dialog's
        // view once ownView is gone.
        lastView = view;
        return view.result;
    }

    unsigned mainTemplate = 0;
    FakeDialogView mainView;  // the main window's controls outlive each run
    FakeDialogView lastView;
    std::map<unsigned, std::deque<Script>> scripts;
    std::vector<std::string> events;
};

class FakeFilePicker : public FilePicker {
public:
    // Every request's kind is logged; answers are handed out in order, and an empty queue answers
    // nullopt, the same as a queued nullopt.
    std::optional<std::string> Pick(FilePickerKind kind) override {
        kinds.push_back(kind);
        if (answers.empty()) {
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::string>> answers;
    std::vector<FilePickerKind> kinds;
};

class FakeGameNames : public GameNamesSource {
public:
    void Ask(const std::string& emulatorPath) override { askedOf.push_back(emulatorPath); }
    std::vector<std::string> askedOf;
};

// Locations (by key path) as maps of value names to data, with switches for each kind of
// failure.
class FakeSettingsStore : public SettingsStore {
public:
    using Values = std::map<std::string, std::string>;

    class Handle : public SettingsHandle {
    public:
        // The handle keeps a reference into the store's keys map; std::map references stay valid
        // while other keys are inserted, so the store must outlive the handle.
        Handle(FakeSettingsStore& registry, Values& values)
            : m_registry(registry), m_values(values) {}
        // Answers come in the order of names, with nullopt for each name not stored.
        std::vector<std::optional<std::string>> QueryValues(
            const std::vector<std::string>& names) override {
            std::vector<std::optional<std::string>> out;
            for (const std::string& name : names) {
                const auto found = m_values.find(name);
                out.push_back(found == m_values.end() ? std::nullopt
                                                      : std::optional(found->second));
            }
            return out;
        }
        // Every attempted name is logged, the refused one included; the name equal to failingValue
        // is refused and not stored.
        bool SetValue(const std::string& name, std::string_view data) override {
            m_registry.writes.push_back(name);
            if (name == m_registry.failingValue) {
                return false;
            }
            m_values[name] = std::string(data);
            return true;
        }
        // Close only reports closeFails; values set through the handle are already stored by then.
        bool Close() override { return !m_registry.closeFails; }

    private:
        FakeSettingsStore& m_registry;
        Values& m_values;
    };

    // Reading fails when the key path has never been created or when the settings are marked
    // unreadable.
    std::unique_ptr<SettingsHandle> OpenForReading(const SettingsLocation& location) override {
        const auto found = keys.find(location.keyPath);
        if (found == keys.end() || unreadable) {
            return nullptr;
        }
        return std::make_unique<Handle>(*this, found->second);
    }
    // Settings that cannot be read are never replaced.
    std::unique_ptr<SettingsHandle> CreateForWriting(const SettingsLocation& location) override {
        if (createFails || unreadable) {
            return nullptr;
        }
        // keys[] creates an empty location for a new key path, so writing works where reading a
        // missing path fails.
        return std::make_unique<Handle>(*this, keys[location.keyPath]);
    }
    std::optional<UnreadableSettings> Unreadable(const SettingsLocation&) override {
        // The same answer is given for every location.
        return unreadable;
    }

    std::map<std::string, Values> keys;
    std::optional<UnreadableSettings> unreadable;  // stored settings that cannot be read
    bool createFails = false;
    bool closeFails = false;
    std::string failingValue;
    std::vector<std::string> writes;
};

}  // namespace velmora::testing
