/*
 * Holds one log statement as packed bytes and turns them into a text line later. The constructors
 * write a fixed header, each streamed value adds a type byte and its raw bytes, and format walks
 * the same bytes to print them. Data stay in the inline buffer until reserve moves them to the
 * heap, while the objects of deferred texts are kept beside the bytes and found by index. The
 * appending code and the switch in format share one layout, so a new type or size must change in
 * both.
 */
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>
#include <utility>

#include "common/log/norva_log.h"

namespace norva::logutils {

namespace {

// Header offsets.
constexpr std::size_t kOffsetTime = 0;
constexpr std::size_t kOffsetPid = 8;
constexpr std::size_t kOffsetTid = 16;
// The fields are packed without gaps, so this 8-byte pointer starts at 20, which is not a multiple
// of 8. Header fields are therefore read and written through memcpy.
constexpr std::size_t kOffsetFile = 20;
constexpr std::size_t kOffsetFunction = 28;
constexpr std::size_t kOffsetLine = 36;
// One byte at 40 ends the header at 41, the value of kHeaderSize; a change here must change that
// too.
constexpr std::size_t kOffsetLevel = 40;

constexpr std::size_t kFirstHeapSize = 512;

const std::uint64_t g_nProcessId = static_cast<std::uint64_t>(::getpid());

std::uint32_t currentThreadId()
{
    thread_local std::uint32_t t_nThreadId = 0;
    if (t_nThreadId == 0) {
        t_nThreadId = static_cast<std::uint32_t>(::gettid());
    }
    return t_nThreadId;
}

std::uint64_t nowMs()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

template <class T>
T readAt(const char* data)
{
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

template <class T>
void writeAt(char* data, T value)
{
    std::memcpy(data, &value, sizeof(T));
}

}  // namespace

// The names stand in the order of LogLevel, so a new level needs its name at the same index.
const char* levelName(int level)
{
    static const char* const kNames[] = {"STDERR", "EMERG",  "ALERT", "CRIT", "ERR",
                                         "WARN",   "NOTICE", "INFO",  "DEBUG"};
    if (level < 0 || level > LEVEL_DEBUG) {
        return "KNOWN";
    }
    return kNames[level];
}

LogLine::LogLine(std::int8_t level, const char* file, const char* function, std::uint32_t line)
{
    writeHeader(nowMs(), level, file, function, line);
}

LogLine::LogLine(std::uint64_t timeMs, std::int8_t level, const char* file, const char* function,
                 std::uint32_t line)
{
    writeHeader(timeMs, level, file, function, line);
}

LogLine::LogLine(LogLine&& other) noexcept
    : m_nBytesUsed(other.m_nBytesUsed),
      m_nBufferSize(other.m_nBufferSize),
      m_heapBuffer(std::move(other.m_heapBuffer)),
      m_nKept(std::exchange(other.m_nKept, 0))
{
    for (std::size_t i = 0; i < kKeptObjects; ++i) {
        m_kept[i] = std::move(other.m_kept[i]);
    }
    // m_heapBuffer is already taken over here, so null means the data were inline and have to be
    // copied; a heap record moves by its pointer alone.
    if (!m_heapBuffer) {
        std::memcpy(m_inlineBuffer, other.m_inlineBuffer, static_cast<std::size_t>(m_nBytesUsed));
    }
    // The source is left with its inline buffer and no header, and format prints nothing for it.
    other.m_nBytesUsed = 0;
    other.m_nBufferSize = kInlineSize;
}

LogLine::~LogLine() = default;

LogLine& LogLine::operator<<(deferred_text text)
{
    if (!text.m_pObject || text.m_pPrint == nullptr) {
        return *this;
    }
    // With both slots taken, a third object is printed now on the calling thread and stored as
    // plain text.
    if (m_nKept == kKeptObjects) {
        std::string printed;
        text.m_pPrint(text.m_pObject.get(), printed);
        return appendText(printed.data(), printed.size());
    }
    // Ten bytes with 8-byte pointers: the type, the print function and the slot index. The first
    // object gets index 0, the second 1.
    char* at = room(1 + sizeof(text.m_pPrint) + 1);
    *at = static_cast<char>(ARG_DEFERRED);
    std::memcpy(at + 1, &text.m_pPrint, sizeof(text.m_pPrint));
    at[1 + sizeof(text.m_pPrint)] = static_cast<char>(m_nKept);
    m_nBytesUsed += 1 + sizeof(text.m_pPrint) + 1;
    m_kept[m_nKept++] = std::move(text.m_pObject);
    return *this;
}

void LogLine::writeHeader(std::uint64_t timeMs, std::int8_t level, const char* file, const char* function,
                          std::uint32_t line)
{
    char* data = m_inlineBuffer;
    writeAt(data + kOffsetTime, timeMs);
    writeAt(data + kOffsetPid, g_nProcessId);
    writeAt(data + kOffsetTid, currentThreadId());
    // Only the pointers are stored, so file and function must outlive the record, as __FILE__ and
    // __func__ do.
    writeAt(data + kOffsetFile, file);
    writeAt(data + kOffsetFunction, function);
    writeAt(data + kOffsetLine, line);
    writeAt(data + kOffsetLevel, level);
    m_nBytesUsed = kHeaderSize;
}

std::int8_t LogLine::level() const
{
    return readAt<std::int8_t>(buffer() + kOffsetLevel);
}

std::uint64_t LogLine::timeMs() const
{
    return readAt<std::uint64_t>(buffer() + kOffsetTime);
}

void LogLine::reserve(std::size_t additional)
{
    const std::size_t needed = static_cast<std::size_t>(m_nBytesUsed) + additional;
    const std::size_t capacity = static_cast<std::size_t>(m_nBufferSize);
    if (needed <= capacity) {
        return;
    }
    // The first move to the heap takes at least 512 bytes, later ones at least double: 200 used
    // plus 100 gives 512, 500 plus 100 gives 1024, 500 plus 2000 gives 2500.
    const std::size_t newCapacity =
        m_heapBuffer ? std::max(2 * capacity, needed) : std::max(kFirstHeapSize, needed);
    std::unique_ptr<char[]> bigger(new char[newCapacity]);
    // buffer() still gives the old storage here, so the copy has to come before m_heapBuffer
    // changes.
    std::memcpy(bigger.get(), buffer(), static_cast<std::size_t>(m_nBytesUsed));
    m_heapBuffer = std::move(bigger);
    m_nBufferSize = newCapacity;
}

void LogLine::format(std::ostream& os) const
{
    const char* data = buffer();
    const char* const end = data + m_nBytesUsed;
    if (m_nBytesUsed < kHeaderSize) {
        return;
    }

    const std::uint64_t timeMs = readAt<std::uint64_t>(data + kOffsetTime);
    // Lines come in bursts within one second: the date text is made once per second.
    struct DateText
    {
        // No record can have this second, so the first call on a thread makes the text.
        std::time_t m_seconds = -1;
        char m_text[32] = {};
        std::size_t m_nSize = 0;
    };
    thread_local DateText t_date;
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    if (seconds != t_date.m_seconds) {
        std::tm local{};
        ::localtime_r(&seconds, &local);
        t_date.m_nSize = std::strftime(t_date.m_text, sizeof(t_date.m_text), "%Y-%m-%d %H:%M:%S", &local);
        t_date.m_seconds = seconds;
    }

    const char* file = readAt<const char*>(data + kOffsetFile);
    // A compiler cache may hand over paths relative to the build folder ("../../x.cpp"): name the file
    // from the repository root all the same.
    while (file && file[0] == '.') {
        // Each pass drops one leading part: "../../common/x.cpp" becomes "../common/x.cpp", then
        // "common/x.cpp". A name that merely starts with a dot ends the loop.
        if (file[1] == '/')
            file += 2;
        else if (file[1] == '.' && file[2] == '/')
            file += 3;
        else
            break;
    }
    const char* function = readAt<const char*>(data + kOffsetFunction);
    os << '[';
    os.write(t_date.m_text, static_cast<std::streamsize>(t_date.m_nSize));
    // Three digits: 19.006 s reads "19.006", not "19.6".
    const unsigned millis = static_cast<unsigned>(timeMs % 1000);
    os << '.' << static_cast<char>('0' + millis / 100) << static_cast<char>('0' + millis / 10 % 10)
       << static_cast<char>('0' + millis % 10) << "][" << levelName(readAt<std::int8_t>(data + kOffsetLevel)) << "]["
       << readAt<std::uint64_t>(data + kOffsetPid) << "][" << readAt<std::uint32_t>(data + kOffsetTid) << "]["
       << (file ? file : "") << ':' << (function ? function : "") << ':'
       << readAt<std::uint32_t>(data + kOffsetLine) << "]:";

    // std::fixed would stay set on the caller's stream, so its flags are kept here and put back at
    // the end.
    const std::ios_base::fmtflags oldFlags = os.flags();
    os << std::fixed;
    const char* at = data + kHeaderSize;
    while (at < end) {
        const std::uint8_t type = static_cast<std::uint8_t>(*at++);
        // The size of an unknown type is unknown too, so nothing after it can be read; the line
        // ends with what was printed so far.
        if (type > ARG_DEFERRED) {
            break;
        }
        // Each case has to step over exactly the bytes its append wrote, or the next type byte is
        // read from the wrong place.
        switch (type) {
            case ARG_BOOL:
                os << static_cast<int>(readAt<std::uint8_t>(at));
                at += 1;
                break;
            case ARG_CHAR:
            case ARG_SCHAR:
            case ARG_UCHAR:
                os << *at;
                at += 1;
                break;
            case ARG_UINT32:
                os << readAt<std::uint32_t>(at);
                at += 4;
                break;
            case ARG_UINT64:
                os << readAt<std::uint64_t>(at);
                at += 8;
                break;
            case ARG_INT32:
                os << readAt<std::int32_t>(at);
                at += 4;
                break;
            case ARG_INT64:
                os << readAt<std::int64_t>(at);
                at += 8;
                break;
            case ARG_DOUBLE:
                os << readAt<double>(at);
                at += 8;
                break;
            case ARG_FLOAT:
                os << readAt<float>(at);
                at += 4;
                break;
            case ARG_INT16:
                os << readAt<std::int16_t>(at);
                at += 2;
                break;
            case ARG_UINT16:
                os << readAt<std::uint16_t>(at);
                at += 2;
                break;
            case ARG_LITERAL:
                // The characters are read only now through the stored pointer, so they must still
                // exist when the line is printed.
                os << readAt<const char*>(at);
                at += 8;
                break;
            case ARG_TEXT: {
                const std::size_t size = std::strlen(at);
                os.write(at, static_cast<std::streamsize>(size));
                at += size + 1;
                break;
            }
            case ARG_DEFERRED: {
                using Print = void (*)(const void*, std::string&);
                const Print print = readAt<Print>(at);
                const std::uint8_t index = readAt<std::uint8_t>(at + sizeof(Print));
                // Moved on before the check, so a text without its object is skipped and the next
                // argument still reads right.
                at += sizeof(Print) + 1;
                if (index < m_nKept && m_kept[index]) {
                    std::string printed;
                    print(m_kept[index].get(), printed);
                    os.write(printed.data(), static_cast<std::streamsize>(printed.size()));
                }
                break;
            }
            default:
                break;
        }
    }
    os.flags(oldFlags);
    os << std::endl;
}

}  // namespace norva::logutils
