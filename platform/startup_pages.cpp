#include "platform/startup_pages.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace rc::platform {

namespace {

struct Mapping {
    PageRange range;
    bool candidate = false;        // file-backed and not writable
    std::optional<std::size_t> anonymous_kb;
    bool special = false;  // locked, or a device's memory, which need not come back once dropped
};

// "start-end perms offset device inode [path]"; nothing for a field line ("Rss: 12 kB").
std::optional<Mapping> mapping_header(const std::string& line) {
    std::istringstream in(line);
    std::string span, perms, offset, device, path;
    unsigned long long inode = 0;
    if (!(in >> span >> perms >> offset >> device >> inode)) return std::nullopt;
    in >> path;
    const std::size_t dash = span.find('-');
    if (dash == std::string::npos || perms.size() != 4) return std::nullopt;
    Mapping m;
    try {
        std::size_t used = 0;
        m.range.start = std::stoull(span.substr(0, dash), &used, 16);
        if (used != dash) return std::nullopt;
        m.range.end = std::stoull(span.substr(dash + 1), &used, 16);
        if (used != span.size() - dash - 1) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (m.range.end <= m.range.start) return std::nullopt;
    m.candidate = inode != 0 && perms[1] == '-';
    m.special = path.rfind("/dev/", 0) == 0;
    return m;
}

// The number of a field line "Name:   value kB", when the line is that field.
std::optional<std::size_t> field_kb(const std::string& line, const std::string& name) {
    if (line.compare(0, name.size(), name) != 0 || line.size() <= name.size() || line[name.size()] != ':')
        return std::nullopt;
    std::istringstream in(line.substr(name.size() + 1));
    std::size_t kb = 0;
    std::string unit;
    if (!(in >> kb >> unit) || unit != "kB") return std::nullopt;
    return kb;
}

// VmFlags that keep a mapping: locked (lo), memory-mapped input and output (io), raw page frames
// (pf) and what a driver marked not to dump (dd), such as a graphics card's buffers.
bool special_flags(const std::string& line) {
    std::istringstream in(line.substr(8));
    std::string flag;
    while (in >> flag)
        if (flag == "lo" || flag == "io" || flag == "pf" || flag == "dd") return true;
    return false;
}

bool releasable(const Mapping& m) {
    return m.candidate && m.anonymous_kb == std::size_t{0} && !m.special && m.range.resident_kb > 0;
}

}  // namespace

std::vector<PageRange> releasable_ranges(std::istream& smaps) {
    std::vector<PageRange> ranges;
    std::optional<Mapping> current;
    const auto finish = [&] {
        if (current && releasable(*current)) ranges.push_back(current->range);
    };
    std::string line;
    while (std::getline(smaps, line)) {
        if (std::optional<Mapping> next = mapping_header(line)) {
            finish();
            current = next;
            continue;
        }
        if (!current) continue;
        if (auto kb = field_kb(line, "Rss")) current->range.resident_kb = *kb;
        else if (auto anon = field_kb(line, "Anonymous")) current->anonymous_kb = *anon;
        else if (line.compare(0, 8, "VmFlags:") == 0) current->special = current->special || special_flags(line);
    }
    finish();
    return ranges;
}

std::size_t release_startup_pages() {
    std::size_t released = 0;
#ifdef __linux__
    std::ifstream smaps("/proc/self/smaps");
    if (!smaps) return 0;
    // Read whole before the first page goes, so that the listing describes one moment.
    for (const PageRange& r : releasable_ranges(smaps)) {
        // A mapping that is read-only and holds no private page is the file's own content: dropping
        // its pages loses nothing.
        if (madvise(reinterpret_cast<void*>(r.start), r.end - r.start, MADV_DONTNEED) == 0) released += r.resident_kb;
    }
#endif
    return released;
}

}  // namespace rc::platform
