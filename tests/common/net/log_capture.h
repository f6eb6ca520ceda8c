#pragma once

#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "common/log/norva_log.h"

// Collects the formatted lines of the process logger for the length of a test.
class CLogCapture : public norva::logutils::norva_base_writer
{
public:
    static std::shared_ptr<CLogCapture> attach()
    {
        auto capture = std::make_shared<CLogCapture>();
        norva::logutils::norva_logger::instance().initialize(capture, norva::logutils::LEVEL_DEBUG);
        return capture;
    }
    int open() override { return 0; }
    void close() override {}
    void write(const std::shared_ptr<norva::logutils::LogLine>& line) override
    {
        if (!line) {
            return;
        }
        std::ostringstream os;
        line->format(os);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(os.str());
    }
    // Stops the logger so that every submitted line has been written.
    std::vector<std::string> finish()
    {
        norva::logutils::norva_logger::instance().shutdown();
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};
