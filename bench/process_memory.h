#pragma once

// Where a running process's resident memory goes, read off /proc/<pid>/smaps: the totals of its
// rollup, and the resident size of each mapped file or kind of anonymous mapping.

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct MappingUse {
    std::string name; // a file's base name, or "[heap]", "[anon]", "[stack]"…, with no spaces
    double residentMb = 0;
};

// A "Field:   123 kB" line of /proc/<pid>/smaps_rollup, in MB.
inline double rollupMb(long long pid, const std::string& field)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        if (line.starts_with(field + ':')) {
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
    }
    throw std::runtime_error("no " + field + " in /proc/" + std::to_string(pid) + "/smaps_rollup");
}

// The resident size of each mapping name, largest first. Anonymous mappings have no name of their
// own; those are "[anon]".
inline std::vector<MappingUse> residentByMapping(long long pid)
{
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    if (!smaps) {
        throw std::runtime_error("cannot read /proc/" + std::to_string(pid) + "/smaps");
    }
    std::map<std::string, double> kilobytes;
    std::string current;
    std::string line;
    while (std::getline(smaps, line)) {
        if (line.starts_with("Rss:")) {
            kilobytes[current] += std::stod(line.substr(4));
            continue;
        }
        // A mapping's header: "start-end perms offset dev inode [path]"; its fields have no colon
        // at their end as the "Field:" lines do.
        std::istringstream fields(line);
        std::string range;
        std::string perms;
        std::string offset;
        std::string device;
        std::string inode;
        fields >> range >> perms >> offset >> device >> inode;
        if (range.find('-') == std::string::npos || range.back() == ':') {
            continue;
        }
        std::string path;
        std::getline(fields >> std::ws, path);
        if (const std::string deleted = " (deleted)"; path.ends_with(deleted)) {
            path.resize(path.size() - deleted.size());
        }
        if (path.empty()) {
            current = "[anon]";
        } else if (path.front() == '[') {
            current = path;
        } else {
            current = path.substr(path.find_last_of('/') + 1);
        }
        // A name fit for a figure's name: no spaces.
        std::replace(current.begin(), current.end(), ' ', '_');
    }
    std::vector<MappingUse> uses;
    for (const auto& [name, kb] : kilobytes) {
        uses.push_back({name, kb / 1024.0});
    }
    std::sort(uses.begin(), uses.end(),
              [](const MappingUse& a, const MappingUse& b) { return a.residentMb > b.residentMb; });
    return uses;
}
