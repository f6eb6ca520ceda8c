#pragma once

// The process-wide logger. A statement checks the level first, builds a compact record of raw
// values on the calling thread and hands it to the writer thread at the end of the statement:
//
//     NLOG_INFO << "connected to " << host << ":" << port;
//
// Never log a password, pass phrase or token.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace norva::logutils {

// Level numbers as the level filter compares them.
enum LogLevel : std::int8_t
{
    LEVEL_STDERR = 0,
    LEVEL_EMERG = 1,
    LEVEL_ALERT = 2,
    LEVEL_CRIT = 3,
    LEVEL_ERR = 4,
    LEVEL_WARN = 5,
    LEVEL_NOTICE = 6,
    LEVEL_INFO = 7,
    LEVEL_DEBUG = 8,
};

// The printed name of a level; "KNOWN" for a number outside 0 to 8.
const char* levelName(int level);

// Argument type bytes of a record.
enum LogArgType : std::uint8_t
{
    ARG_BOOL = 0,
    ARG_CHAR = 1,
    ARG_SCHAR = 2,
    ARG_UINT32 = 3,
    ARG_UINT64 = 4,
    ARG_INT32 = 5,
    ARG_INT64 = 6,
    ARG_DOUBLE = 7,
    ARG_FLOAT = 8,
    ARG_INT16 = 9,
    ARG_UINT16 = 10,
    ARG_LITERAL = 11,
    ARG_TEXT = 12,
    ARG_UCHAR = 13,
    ARG_DEFERRED = 14,
};

// A pointer to text that lives for the whole run; stored as the pointer, not copied.
struct literal_text
{
    const char* m_pText;
};

// Text printed on the writer thread from an object the record keeps alive: for values that cost
// much to print and are never changed once logged.
struct deferred_text
{
    std::shared_ptr<const void> m_pObject;
    void (*m_pPrint)(const void* object, std::string& out);
};

// One record: a packed header (time, pid, tid, file, function, line, level) followed by typed
// arguments. Built and filled on one thread, then handed over whole.
class LogLine
{
public:
    static constexpr std::size_t kInlineSize = 224;
    static constexpr std::size_t kHeaderSize = 41;
    static constexpr std::size_t kKeptObjects = 2;

    LogLine(std::int8_t level, const char* file, const char* function, std::uint32_t line);
    // The same with a given time stamp in ms since 1970-01-01 UTC.
    LogLine(std::uint64_t timeMs, std::int8_t level, const char* file, const char* function,
            std::uint32_t line);
    LogLine(LogLine&& other) noexcept;
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;
    LogLine& operator=(LogLine&&) = delete;
    virtual ~LogLine();

    LogLine& operator<<(bool value)
    {
        return appendValue(ARG_BOOL, static_cast<std::uint8_t>(value ? 1 : 0));
    }
    LogLine& operator<<(char value) { return appendValue(ARG_CHAR, value); }
    LogLine& operator<<(signed char value) { return appendValue(ARG_SCHAR, value); }
    LogLine& operator<<(unsigned char value) { return appendValue(ARG_UCHAR, value); }
    LogLine& operator<<(short value) { return appendValue(ARG_INT16, static_cast<std::int16_t>(value)); }
    LogLine& operator<<(unsigned short value)
    {
        return appendValue(ARG_UINT16, static_cast<std::uint16_t>(value));
    }
    LogLine& operator<<(int value) { return appendValue(ARG_INT32, static_cast<std::int32_t>(value)); }
    LogLine& operator<<(unsigned int value)
    {
        return appendValue(ARG_UINT32, static_cast<std::uint32_t>(value));
    }
    LogLine& operator<<(long value) { return appendValue(ARG_INT64, static_cast<std::int64_t>(value)); }
    LogLine& operator<<(unsigned long value)
    {
        return appendValue(ARG_UINT64, static_cast<std::uint64_t>(value));
    }
    LogLine& operator<<(long long value) { return appendValue(ARG_INT64, static_cast<std::int64_t>(value)); }
    LogLine& operator<<(unsigned long long value)
    {
        return appendValue(ARG_UINT64, static_cast<std::uint64_t>(value));
    }
    LogLine& operator<<(float value) { return appendValue(ARG_FLOAT, value); }
    LogLine& operator<<(double value) { return appendValue(ARG_DOUBLE, value); }
    LogLine& operator<<(literal_text text)
    {
        return text.m_pText ? appendValue(ARG_LITERAL, text.m_pText) : *this;
    }
    // Texts are copied; a null pointer or an empty text adds nothing.
    LogLine& operator<<(const char* text) { return text ? appendText(text, std::strlen(text)) : *this; }
    LogLine& operator<<(char* text) { return *this << static_cast<const char*>(text); }
    LogLine& operator<<(const std::string& text) { return appendText(text.data(), text.size()); }
    LogLine& operator<<(std::string_view text) { return appendText(text.data(), text.size()); }
    // Kept for the writer thread; printed at once when the record keeps kKeptObjects already.
    LogLine& operator<<(deferred_text text);
    // Any other pointer would silently print as a bool.
    template <class T>
    LogLine& operator<<(T* pointer) = delete;

    // Copies size characters and a terminating zero; nothing when size is 0.
    LogLine& appendText(const char* text, std::size_t size)
    {
        if (text == nullptr || size == 0) {
            return *this;
        }
        char* at = room(size + 2);
        *at = static_cast<char>(ARG_TEXT);
        std::memcpy(at + 1, text, size);
        at[1 + size] = '\0';
        m_nBytesUsed += size + 2;
        return *this;
    }

    std::int8_t level() const;
    std::uint64_t timeMs() const;
    // Bytes of header and arguments.
    std::size_t size() const { return static_cast<std::size_t>(m_nBytesUsed); }
    std::size_t capacity() const { return static_cast<std::size_t>(m_nBufferSize); }
    bool isOnHeap() const { return m_heapBuffer != nullptr; }

    // Writes the text line with its line end; the line end flushes the stream.
    void format(std::ostream& os) const;

private:
    char* buffer() { return m_heapBuffer ? m_heapBuffer.get() : m_inlineBuffer; }
    const char* buffer() const { return m_heapBuffer ? m_heapBuffer.get() : m_inlineBuffer; }
    void writeHeader(std::uint64_t timeMs, std::int8_t level, const char* file, const char* function,
                     std::uint32_t line);
    // Grows the buffer so that additional more bytes fit.
    void reserve(std::size_t additional);
    // Where the next additional bytes go, after growing when needed.
    char* room(std::size_t additional)
    {
        if (m_nBytesUsed + additional > m_nBufferSize) {
            reserve(additional);
        }
        return buffer() + m_nBytesUsed;
    }
    template <class T>
    LogLine& appendValue(LogArgType type, T value)
    {
        char* at = room(1 + sizeof(T));
        *at = static_cast<char>(type);
        std::memcpy(at + 1, &value, sizeof(T));
        m_nBytesUsed += 1 + sizeof(T);
        return *this;
    }

    std::uint64_t m_nBytesUsed = 0;
    std::uint64_t m_nBufferSize = kInlineSize;
    std::unique_ptr<char[]> m_heapBuffer;
    // The objects of the deferred texts, by their index in the arguments.
    std::shared_ptr<const void> m_kept[kKeptObjects];
    std::uint8_t m_nKept = 0;
    char m_inlineBuffer[kInlineSize];
};

class NorvaAsyncLogger;

// A sink of finished records. open and close run on the initialising and stopping thread, write
// only on the writer thread.
class norva_base_writer
{
public:
    virtual ~norva_base_writer();
    // 0 when the sink is ready, -1 when not.
    virtual int open() = 0;
    virtual void close() = 0;
    // A null record is ignored.
    virtual void write(const std::shared_ptr<LogLine>& line) = 0;
};

// The process-wide facade.
class norva_logger
{
public:
    // Any thread.
    static norva_logger& instance()
    {
        static norva_logger s_logger;
        return s_logger;
    }
    virtual ~norva_logger();

    // Any thread. Whether a record of this level passes the current level.
    bool isLogged(int level) const { return m_nLevel.load(std::memory_order_relaxed) >= level; }
    // Any thread.
    std::int8_t level() const { return m_nLevel.load(std::memory_order_relaxed); }

    // Any thread. Hands the record to the writer thread; false (record dropped) when no logger is
    // attached. A record submitted while the logger is not running is dropped as well.
    bool submit(LogLine&& line);

    // Start-up thread. Attaches and starts a logger around the sink if none is attached yet, then
    // sets the level (on every call).
    void initialize(std::shared_ptr<norva_base_writer> writer, int level);

    // Start-up thread. Writes what is queued, closes the sink and detaches the logger; later
    // submissions return false until the next initialize. Also run at normal process exit.
    void shutdown();

private:
    norva_logger();

    std::unique_ptr<NorvaAsyncLogger> m_asyncLogger;
    std::atomic<std::int8_t> m_nLevel{0};
    std::atomic<NorvaAsyncLogger*> m_pLogger{nullptr};
};

// Submits the finished record at the end of a logging statement.
struct LogSubmitter
{
    void operator&(LogLine& line) const { norva_logger::instance().submit(std::move(line)); }
    void operator&(LogLine&& line) const { norva_logger::instance().submit(std::move(line)); }
};

}  // namespace norva::logutils

// The level is evaluated twice; pass a constant.
#define NLOG(level)                                                                           \
    !::norva::logutils::norva_logger::instance().isLogged(level)                              \
        ? (void)0                                                                             \
        : ::norva::logutils::LogSubmitter() &                                                 \
              ::norva::logutils::LogLine(static_cast<std::int8_t>(level), __FILE__, __func__, \
                                         static_cast<std::uint32_t>(__LINE__))

// The same with the function name given as a literal.
#define NLOG_FUNC(level, function)                                                            \
    !::norva::logutils::norva_logger::instance().isLogged(level)                              \
        ? (void)0                                                                             \
        : ::norva::logutils::LogSubmitter() &                                                 \
              ::norva::logutils::LogLine(static_cast<std::int8_t>(level), __FILE__, function, \
                                         static_cast<std::uint32_t>(__LINE__))

#define NLOG_ERR NLOG(::norva::logutils::LEVEL_ERR)
#define NLOG_WARN NLOG(::norva::logutils::LEVEL_WARN)
#define NLOG_NOTICE NLOG(::norva::logutils::LEVEL_NOTICE)
#define NLOG_INFO NLOG(::norva::logutils::LEVEL_INFO)
#define NLOG_DEBUG NLOG(::norva::logutils::LEVEL_DEBUG)

// Code built against Qt Core streams QString as UTF-8 text.
#if defined(QT_CORE_LIB) && !defined(NORVA_LOG_WITHOUT_QT)
#include "common/log/norva_log_qt.h"
#endif
