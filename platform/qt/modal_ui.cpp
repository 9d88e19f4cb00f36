#include "platform/qt/modal_ui.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include "platform/path_records.h"
#include "platform/qt/qt_menu.h"

namespace rc::platform::qt {

namespace {

QString qstr(const std::string& utf8) { return QString::fromStdString(utf8); }

// The record's texts are C strings in buffers, as the Windows dialog reads them: the file name is
// followed by NULs up to the buffer's size.
QString c_string(const std::string& buffer) { return qstr(buffer.substr(0, buffer.find('\0'))); }

// Windows file dialog flags that have a counterpart here.
constexpr std::uint32_t kOverwritePrompt = 0x2;
constexpr std::uint32_t kFileMustExist = 0x1000;

}  // namespace

std::optional<int> run_popup_menu(const MenuEntry& root, PixelPoint at) {
    QMenu menu;
    fill_menu(menu, root);
    QAction* chosen = menu.exec(QPoint(at.x, at.y));
    if (!chosen || !chosen->data().isValid()) return std::nullopt;
    return chosen->data().toInt();
}

QStringList qt_name_filters(const std::string& windows_filter) {
    QStringList filters;
    std::size_t pos = 0;
    while (pos < windows_filter.size()) {
        const std::size_t desc_end = windows_filter.find('\0', pos);
        if (desc_end == std::string::npos || desc_end == pos) break;
        const std::size_t pat_end = std::min(windows_filter.find('\0', desc_end + 1), windows_filter.size());
        const std::string description = windows_filter.substr(pos, desc_end - pos);
        QStringList patterns;
        for (QString p : qstr(windows_filter.substr(desc_end + 1, pat_end - desc_end - 1)).split(u';')) {
            p = p.trimmed();
            if (p == u"*.*") p = QStringLiteral("*");
            if (!p.isEmpty()) patterns << p;
        }
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        filters << qstr(description) + QStringLiteral(" (") + patterns.join(u' ') + u')';
        pos = pat_end + 1;
    }
    return filters;
}

bool run_file_dialog(QWidget* owner, FileDialogKind kind, FileDialogRecord& record) {
    QFileDialog dialog(owner, c_string(record.title));
    const bool open = kind == FileDialogKind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open && (record.flags & kFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!open && !(record.flags & kOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The Windows dialog lists the descriptions alone; the patterns are added above for Qt to read.
    dialog.setOption(QFileDialog::HideNameFilterDetails);

    const QStringList filters = qt_name_filters(record.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(record.filter_index, 1, int(filters.size()));
        dialog.selectNameFilter(filters[index - 1]);
    }
    QString ext = c_string(record.default_ext);
    if (ext.startsWith(u'.')) ext.remove(0, 1);
    if (!ext.isEmpty()) dialog.setDefaultSuffix(ext);
    // A folder in the proposed name wins over the initial folder, as it does on Windows.
    if (const QString dir = c_string(record.initial_dir); !dir.isEmpty()) dialog.setDirectory(dir);
    if (const QString file = c_string(record.file); !file.isEmpty()) dialog.selectFile(file);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const std::string path = dialog.selectedFiles().constFirst().toStdString();
    if (!record_chosen_file(record, path)) return false;
    if (!filters.isEmpty()) record.filter_index = std::max(1, int(filters.indexOf(dialog.selectedNameFilter())) + 1);
    return true;
}

void run_message_box(const std::string& text, const std::string& title, int style) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & 0xF0) {
    case 0x10: icon = QMessageBox::Critical; break;
    case 0x20: icon = QMessageBox::Question; break;
    case 0x30: icon = QMessageBox::Warning; break;
    case 0x40: icon = QMessageBox::Information; break;
    default: break;
    }
    QMessageBox box(icon, qstr(title), qstr(text), QMessageBox::Ok);
    // The clock floats above ordinary windows; a question to the user must not hide beneath it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

}  // namespace rc::platform::qt
