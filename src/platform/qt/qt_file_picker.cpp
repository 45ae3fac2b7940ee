// Qt's own file dialog, so the pre-filled "Arcade Roms" can be confirmed without existing.
#include "platform/qt/qt_file_picker.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

namespace velmora::qt {

std::optional<std::string> QtFilePicker::Pick(FilePickerKind kind) {
    // Owned by the active modal window, so the picker opens above a dialog that asked for it.
    QFileDialog dialog(QApplication::activeModalWidget());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Without a folder the dialog keeps its default starting directory.
    if (!m_folder.empty()) {
        // m_folder holds file-name bytes; decodeName turns them into a QString path.
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(m_folder)));
    }
    if (kind == FilePickerKind::Emulator) {
        dialog.setFileMode(QFileDialog::ExistingFile);
        // On the Emulator path the name is pre-filled and must name an existing file.
        dialog.setNameFilters({QStringLiteral("Executables (*)"), QStringLiteral("All Files (*)")});
        dialog.selectFile(QStringLiteral("mame"));
    } else {
        // AnyFile accepts a name that does not exist, as the pre-filled one may not.
        dialog.setFileMode(QFileDialog::AnyFile);
        const QString zipped = QStringLiteral("Zipped ROM Images (*.zip)");
        dialog.setNameFilters({zipped, QStringLiteral("All Files (*)")});
        dialog.selectNameFilter(zipped);
        dialog.selectFile(QStringLiteral("Arcade Roms"));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.selectedFiles();
    // An accepted dialog with no file chosen also gives nothing.
    if (files.isEmpty()) {
        return std::nullopt;
    }
    // Only the first file counts; it goes back to local 8-bit bytes, the form m_folder is kept in.
    return files.first().toLocal8Bit().toStdString();
}

}  // namespace velmora::qt
