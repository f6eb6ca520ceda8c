// The K-line fix file reader of the cache client.

#include <cstdio>
#include <memory>

#include "bussiness/localData/sqlite_client.h"
#include "common/log/norva_log.h"

namespace norva::pylon::db {

namespace {

std::vector<std::string> splitFixLine(const std::string& line)
{
    std::vector<std::string> fields;
    if (line.empty()) {
        return fields;
    }
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            // A comma at the end adds no empty field after it.
            if (start < line.size()) {
                fields.push_back(line.substr(start));
            }
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

void CSqliteCli::GetCsvFileData(std::string path, std::vector<std::vector<std::string>>& rows)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        return;
    }
    std::string line;
    bool overlong = false;
    size_t lines = 0;
    size_t skipped = 0;
    auto endLine = [&]() {
        if (overlong) {
            ++skipped;
        } else {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            NLOG_DEBUG << " " << line;
            rows.push_back(splitFixLine(line));
        }
        ++lines;
        line.clear();
        overlong = false;
    };
    char buffer[65536];
    size_t got = 0;
    bool full = false;
    while (!full && (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        for (size_t i = 0; i < got; ++i) {
            if (lines >= kMaxCsvRows) {
                full = true;
                break;
            }
            if (buffer[i] == '\n') {
                endLine();
            } else if (!overlong) {
                if (line.size() == kMaxCsvLineBytes + 1) {  // one more for a CR before the LF
                    overlong = true;
                    line.clear();
                } else {
                    line.push_back(buffer[i]);
                }
            }
        }
    }
    if (!full && (!line.empty() || overlong)) {
        endLine();
    }
    if (skipped > 0) {
        NLOG_ERR << " [" << path << "] " << skipped << " lines above " << kMaxCsvLineBytes << " bytes skipped";
    }
    if (full) {
        NLOG_ERR << " [" << path << "] more than " << kMaxCsvRows << " lines: the rest is not read";
    }
}

}  // namespace norva::pylon::db
