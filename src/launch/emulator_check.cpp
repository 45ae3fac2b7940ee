// The emulator's path and folder, checked in the order a user would fix them.
#include "launch/emulator_check.h"

namespace velmora {

EmulatorProblem CheckEmulator(const std::string& mamePath, const std::string& folder,
                              const EmulatorFiles& files, const CodePage& codePage) {
    using Reason = EmulatorProblem::Reason;
    EmulatorProblem problem;
    // The path form is checked before anything is asked about the file itself, so a relative path
    // reports NotFullPath whatever lies there.
    if (!files.IsFullPath(mamePath)) {
        problem.reason = Reason::NotFullPath;
        return problem;
    }
    // Only a file goes on; Missing and Folder return at once, so the folder is never checked for
    // them.
    switch (files.KindOf(mamePath)) {
        case EmulatorFiles::Kind::Missing:
            problem.reason = Reason::Missing;
            return problem;
        case EmulatorFiles::Kind::Folder:
            problem.reason = Reason::Folder;
            return problem;
        case EmulatorFiles::Kind::File:
            break;
    }
    // A folder problem is recorded without returning early; for TooLong the length is counted
    // through codePage, in characters like folderLimit.
    switch (files.AsWorkingFolder(folder)) {
        case EmulatorFiles::WorkingFolder::Usable:
            break;
        case EmulatorFiles::WorkingFolder::TooLong:
            problem.reason = Reason::FolderTooLong;
            problem.folderLength = CharacterCount(folder, codePage);
            problem.folderLimit = files.WorkingFolderLimit();
            break;
        case EmulatorFiles::WorkingFolder::OnNetwork:
            problem.reason = Reason::FolderOnNetwork;
            break;
    }
    // When every check passes, reason stays None and the result tests false.
    return problem;
}

}  // namespace velmora
