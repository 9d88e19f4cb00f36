// The file dialog wrapper: the filter as the caller writes it ("|" between its parts) against the
// form the dialog is handed (NULs, two at the end), read back and written again, and a dialog run
// with any file name, buffer size and answer.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "dialog/open_save.h"
#include "platform/virtual/virtual_native.h"

namespace {

void require(bool ok, const char* what, std::string_view detail = {}) {
    if (ok) return;
    std::string printable;
    for (char c : detail.substr(0, 200)) printable += c == '\0' ? '0' : c;
    std::fprintf(stderr, "dialog_filter_fuzz: %s [%s]\n", what, printable.c_str());
    std::abort();
}

std::size_t trailing(const std::string& text, char c) {
    const std::size_t last = text.find_last_not_of(c);
    return last == std::string::npos ? text.size() : text.size() - last - 1;
}

std::string replaced(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The stored form: the caller's text with NULs for "|", and NULs added only until it ends in two.
void check_stored(const std::string& set, const std::string& stored) {
    const std::string body = replaced(set, '|', '\0');
    require(stored.size() >= 2 && trailing(stored, '\0') >= 2, "stored filter does not end in two NULs", stored);
    require(stored.find('|') == std::string::npos, "stored filter keeps a '|'", stored);
    require(stored.compare(0, body.size(), body) == 0, "stored filter does not start with the text set", stored);
    const std::size_t pad = stored.size() - body.size();
    require(pad == (trailing(body, '\0') >= 2 ? 0 : 2 - trailing(body, '\0')), "stored filter padded wrongly", stored);
}

void check_filter_round_trip(rc::clsOpenSave& dialog, const std::string& text) {
    dialog.Filter(text);
    const std::string stored = dialog.stored_filter();
    check_stored(text, stored);

    // Read back: "|" for every NUL, less the (at most two) separators that closed the list.
    const std::string read = dialog.Filter();
    const std::string pipes = replaced(text, '\0', '|');
    require(read.find('\0') == std::string::npos, "filter read back holds a NUL", read);
    const std::size_t dropped = std::min<std::size_t>(trailing(pipes, '|'), 2);
    require(read == pipes.substr(0, pipes.size() - dropped), "filter read back is not the text set", read);

    // Writing back what was read keeps the parts; only a run of more than two NULs at the end
    // loses two of them (never below two).
    dialog.Filter(read);
    const std::string again = dialog.stored_filter();
    const std::size_t run = trailing(stored, '\0');
    require(again.substr(0, again.size() - trailing(again, '\0')) == stored.substr(0, stored.size() - run),
            "filter parts changed by a read and write", again);
    require(trailing(again, '\0') == std::max<std::size_t>(run > 2 ? run - 2 : 2, 2), "filter's closing NULs", again);
    require(dialog.Filter() == read.substr(0, read.size() - std::min<std::size_t>(trailing(read, '|'), 2)),
            "second read back", dialog.Filter());
}

void check_dialog(FuzzedDataProvider& in, rc::clsOpenSave& dialog, rc::platform::VirtualNative& native) {
    const std::string name = in.ConsumeRandomLengthString(600);
    const std::int16_t max = in.ConsumeIntegral<std::int16_t>();
    const bool cancel_error = in.ConsumeBool();
    const bool save = in.ConsumeBool();
    std::optional<std::string> answer;
    if (in.ConsumeBool()) answer = in.ConsumeRandomLengthString(600);
    dialog.FileName(name);
    dialog.MaxFileSize(max);
    dialog.CancelError(cancel_error);
    dialog.FileTitle(in.ConsumeRandomLengthString(300));
    // Queued only for a dialog that opens: an answer left in the queue would go to the next one.
    const bool fits = max >= 0 && characters(name) <= std::size_t(max) + 1;
    if (fits) native.queue_dialog_answer(answer);

    const std::string stored = dialog.stored_filter();
    const int shown_before = native.dialogs_shown();
    bool threw = false;
    try {
        save ? dialog.ShowSave() : dialog.ShowOpen();
    } catch (const rc::DialogError&) {
        threw = true;
    }

    if (!fits) {
        require(threw && native.dialogs_shown() == shown_before, "a name that does not fit must not open the dialog",
                name);
        require(dialog.stored_filter() == stored && dialog.FileName() == name, "a refused dialog changed the state");
        return;
    }
    require(native.dialogs_shown() == shown_before + 1, "the dialog was not opened");
    const rc::platform::FileDialogRecord& record = native.last_dialog();
    require(record.filter == stored, "the dialog got another filter", record.filter);
    require(record.max_file == max, "the dialog got another buffer size");
    require(characters(record.file) == std::size_t(max) + 1 && record.file.compare(0, name.size(), name) == 0,
            "the file buffer is not the name padded to the buffer size", record.file);
    require(characters(record.file_title) >= 260, "the title buffer is shorter than 260 characters");

    const bool chosen = answer && !answer->empty() && answer->size() < std::size_t(max);
    require(threw == (!chosen && cancel_error), "DialogError thrown exactly for a cancel with CancelError");
    if (!chosen) {
        require(dialog.FileName() == name && dialog.stored_filter() == stored, "a cancelled dialog changed the state");
        return;
    }
    // The path comes back up to its first NUL, without the spaces around it.
    std::string path = answer->substr(0, answer->find('\0'));
    const std::size_t first = path.find_first_not_of(' ');
    path = first == std::string::npos ? "" : path.substr(first, path.find_last_not_of(' ') - first + 1);
    require(dialog.FileName() == path, "the chosen path was not taken", dialog.FileName());
    // Leading spaces of the first description go with the trim; the closing NULs stay.
    const std::string after = dialog.stored_filter();
    require(after == stored.substr(stored.find_first_not_of(' ')), "the filter came back changed", after);
    require(trailing(after, '\0') >= 2 && dialog.Filter().find('\0') == std::string::npos,
            "the filter lost its closing NULs in a dialog", after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    rc::platform::VirtualNative native;
    rc::clsOpenSave dialog(native);
    check_stored("All Files (*.*)|*.*", dialog.stored_filter());

    const int rounds = in.ConsumeIntegralInRange(1, 3);
    for (int i = 0; i < rounds && in.remaining_bytes() > 0; ++i) {
        check_filter_round_trip(dialog, in.ConsumeRandomLengthString(400));
        if (in.ConsumeBool()) check_dialog(in, dialog, native);
    }
    return 0;
}
