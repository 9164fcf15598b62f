/*
 * Reads comma-separated records from an open file or any byte source through one 64 KiB buffer,
 * and checks before anything is read that an input path is a regular file. The source is a
 * function that fills a buffer, and next() takes bytes from it with peek and get, which call fill
 * when the buffer runs out. On its first call next() looks at the first three bytes: a UTF-8 mark
 * is skipped, and a UTF-16 one wraps the source in a Utf16Source, so the parser always sees UTF-8.
 * An open or read failure is kept in m_openProblem and handed out by the next call to next(),
 * after which the source is dropped and reading ends. parseCsv runs a reader over a string in
 * memory and stops at its first problem.
 */
#include "Csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace tarvello::futuresdb {

namespace {

// Both the size of the reader's buffer and the amount Utf16Source asks its own source for at each
// read.
constexpr std::size_t kBufferBytes = 64 * 1024;

// Why an input of this kind is refused, or nothing for a regular file.
std::string kindProblem(const std::string &path, mode_t mode)
{
    // An empty string means the input is accepted.
    if (S_ISREG(mode))
        return {};
    std::string name = path;
    std::error_code ec;
    // The link's target is named so that the message shows where the path leads; any error in ec
    // just leaves the name without it.
    if (std::filesystem::is_symlink(path, ec))
        name += " (a link to " + std::filesystem::weakly_canonical(path, ec).string() + ")";
    if (S_ISDIR(mode))
        return name + " is a folder, not a CSV file; put the CSV file itself there under that name";
    const char *kind = S_ISFIFO(mode)                   ? "a FIFO (a named pipe)"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "no regular file";
    return name + " is " + kind + ", which the import does not read; save the data as a CSV file and " +
           "name that file instead";
}

// Encodes one code point as 1 to 4 bytes; for example U+00E9 gives 0xC0 | 0xE9 >> 6 = 0xC3, then
// 0x80 | (0xE9 & 0x3F) = 0xA9.
void appendUtf8(std::string &to, char32_t c)
{
    if (c < 0x80) {
        to += static_cast<char>(c);
    } else if (c < 0x800) {
        to += static_cast<char>(0xC0 | c >> 6);
        to += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        to += static_cast<char>(0xE0 | c >> 12);
        to += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        to += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        to += static_cast<char>(0xF0 | c >> 18);
        to += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        to += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        to += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A source of UTF-16 text (a spreadsheet's "Unicode text") in the byte order of its mark, read as UTF-8
// a buffer at a time, so that it reads as its UTF-8 twin with no more memory. Half a surrogate pair on
// its own, and a last byte without its pair, stand for no character and read as U+FFFD.
class Utf16Source {
public:
    // raw holds the bytes already read after the mark, and ended says whether the source has
    // already ended; both are decoded at once so the first call can hand them out.
    Utf16Source(std::function<long(char *, std::size_t)> source, bool bigEndian, std::string raw, bool ended)
        : m_source(std::move(source)), m_raw(std::move(raw)), m_bigEndian(bigEndian), m_ended(ended)
    {
        decode();
    }

    long operator()(char *to, std::size_t size)
    {
        // Reads until some text is ready or the source ends, appending each read after the raw
        // bytes still waiting for their second half.
        while (m_at == m_text.size() && !m_ended) {
            const std::size_t kept = m_raw.size();
            m_raw.resize(kept + kBufferBytes);
            const long n = m_source(m_raw.data() + kept, kBufferBytes);
            // A failed read adds nothing, so the bytes kept from earlier stay intact.
            m_raw.resize(kept + static_cast<std::size_t>(std::max(n, 0L)));
            if (n < 0)
                return n;
            m_ended = n == 0;
            decode();
        }
        // Once the source has ended and all text has been handed out, this returns 0, which
        // CsvReader::fill takes as the end.
        const std::size_t n = std::min(size, m_text.size() - m_at);
        std::memcpy(to, m_text.data() + m_at, n);
        m_at += n;
        return static_cast<long>(n);
    }

private:
    // Builds one 16-bit unit from the two bytes at at in the mark's byte order; for example the
    // bytes 0x41 0x00 give 0x0041 little-endian and 0x4100 big-endian.
    char32_t unit(std::size_t at) const
    {
        const auto first = static_cast<unsigned char>(m_raw[at]),
                   second = static_cast<unsigned char>(m_raw[at + 1]);
        return m_bigEndian ? char32_t(first) << 8 | second : char32_t(second) << 8 | first;
    }

    // The raw bytes' whole characters as UTF-8 in m_text; what may still be completed stays raw.
    void decode()
    {
        // Drops the text already handed out, so m_text holds only what is still to be read.
        m_text.erase(0, m_at);
        m_at = 0;
        std::size_t i = 0;
        // Steps a whole unit at a time; an odd last byte is left in m_raw until the source ends.
        for (; i + 1 < m_raw.size(); i += 2) {
            char32_t c = unit(i);
            if (c >= 0xD800 && c < 0xDC00) {
                // A high surrogate needs the next unit, and while more bytes may come it stays raw
                // for the next decode.
                if (i + 3 >= m_raw.size() && !m_ended)
                    break; // its second half is still to come
                const char32_t low = i + 3 < m_raw.size() ? unit(i + 2) : 0;
                const bool paired = low >= 0xDC00 && low < 0xE000;
                // For example D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
                // high half left unpaired takes no second unit, so the unit after it is decoded on
                // its own.
                c = paired ? 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00) : 0xFFFD;
                i += paired ? 2 : 0;
            } else if (c >= 0xDC00 && c < 0xE000) {
                c = 0xFFFD;
            }
            appendUtf8(m_text, c);
        }
        // At the end a lone odd byte stands for no character and reads as U+FFFD.
        if (m_ended && i < m_raw.size()) {
            appendUtf8(m_text, 0xFFFD);
            i = m_raw.size();
        }
        // Keeps only the bytes not yet decoded.
        m_raw.erase(0, i);
    }

    std::function<long(char *, std::size_t)> m_source;
    std::string m_raw, m_text;
    std::size_t m_at = 0;
    bool m_bigEndian, m_ended;
};

} // namespace

std::string inputFileProblem(const std::string &path)
{
    struct stat st {};
    // stat follows links, so the kind checked is that of the target; a failure here is left for
    // the opening to report.
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return kindProblem(path, st.st_mode);
}

CsvReader::CsvReader(const std::string &path) : m_name(path)
{
    // Not blocking, so that a FIFO without a writer is refused here rather than waited for.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    // Each failure leaves m_source empty, so fill never reads, and next() returns the stored
    // problem first.
    if (m_fd < 0) {
        m_openProblem = path + ": cannot open the file (" + std::strerror(errno) + ")";
    } else if (::fstat(m_fd, &st) != 0) {
        m_openProblem = path + ": cannot read the file (" + std::strerror(errno) + ")";
    } else if (const std::string problem = kindProblem(path, st.st_mode); !problem.empty()) {
        m_openProblem = problem;
    } else {
        const int fd = m_fd;
        // The read is retried when a signal interrupts it, so EINTR is never reported as a
        // failure.
        m_source = [fd](char *to, std::size_t size) -> long {
            ssize_t n;
            do
                n = ::read(fd, to, size);
            while (n < 0 && errno == EINTR);
            return n;
        };
    }
    // Resized even when opening failed; peek and get index m_buffer only when fill has put bytes
    // there.
    m_buffer.resize(kBufferBytes);
}

CsvReader::CsvReader(std::function<long(char *, std::size_t)> source, std::string name)
    : m_source(std::move(source)), m_name(std::move(name)), m_buffer(kBufferBytes)
{}

CsvReader::~CsvReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CsvReader::fill()
{
    // m_source is null after an open problem or a handed-out read failure, so nothing is read
    // again.
    if (m_ended || m_failed || !m_source)
        return false;
    if (m_at > 0) {
        // Moves the unread tail to the front so that the read fills the rest; for example with
        // m_at 60000 and m_size 65536, 5536 bytes move and up to 60000 are read.
        std::memmove(m_buffer.data(), m_buffer.data() + m_at, m_size - m_at);
        m_size -= m_at;
        m_at = 0;
    }
    const long n = m_source(m_buffer.data() + m_size, m_buffer.size() - m_size);
    if (n < 0) {
        m_failed = true;
        // The failure is stored rather than returned, and next() checks for it once the record
        // being read ends.
        m_openProblem = m_name + ":" + std::to_string(m_line) + ": reading stopped (" + std::strerror(errno) +
                        "); the rows after it were not read";
        return false;
    }
    if (n == 0)
        m_ended = true;
    m_size += static_cast<std::size_t>(n);
    // True only when bytes were added.
    return n > 0;
}

void CsvReader::skipLine()
{
    // Takes everything up to and including the next CR, LF or CRLF and counts that line, so
    // reading resumes at the start of the next one.
    for (int c = get(); c >= 0; c = get()) {
        if (c == '\n' || c == '\r') {
            if (c == '\r' && peek() == '\n')
                get();
            break;
        }
    }
    ++m_line;
}

CsvReader::Next CsvReader::next(CsvRecord &record, std::string &problem)
{
    // A stored problem is reported once; dropping the source makes every later call end.
    if (!m_openProblem.empty()) {
        problem = std::move(m_openProblem);
        m_openProblem.clear();
        m_source = nullptr;
        return Next::Problem;
    }
    if (!m_started) {
        m_started = true;
        // Reads until three bytes are there, enough to tell a UTF-8 mark, or the input ends.
        while (m_size - m_at < 3 && !m_ended && fill()) {
        }
        const std::string_view start(m_buffer.data() + m_at, m_size - m_at);
        if (start.starts_with("\xEF\xBB\xBF")) {
            m_at += 3;
        } else if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
            // UTF-16: what follows the mark is read through its decoder from here on.
            m_source =
                Utf16Source(std::move(m_source), start[0] == '\xFE', std::string(start.substr(2)), m_ended);
            m_at = m_size = 0;
            m_ended = false;
        }
    }
    while (peek() >= 0) {
        record.line = m_line;
        // The record's strings are reused from one record to the next, and the field's, so that reading
        // a record makes no allocation once the first ones are read.
        std::size_t fields = 0;
        std::string &field = m_field;
        field.clear();
        // Swaps the field into the next slot, growing the list only past its earlier size; the old
        // string comes back into m_field with its capacity.
        const auto endField = [&] {
            if (fields == record.fields.size())
                record.fields.emplace_back();
            record.fields[fields++].swap(field);
            field.clear();
        };
        // wasQuoted marks a field that began with a quote, and quoteLine keeps the line where a
        // quoted field opened, for the message when it is never closed.
        bool quoted = false, wasQuoted = false, endOfRecord = false;
        const int quoteLine = m_line;
        std::size_t bytes = 0;
        while (!endOfRecord) {
            const int c = get();
            if (c < 0)
                break;
            // Outside quotes a CR, LF or CRLF ends the record, and the line end does not count
            // toward the size limit.
            if (!quoted && (c == '\n' || c == '\r')) {
                if (c == '\r' && peek() == '\n')
                    get();
                ++m_line;
                endOfRecord = true;
                continue;
            }
            if (++bytes > kMaxCsvRecordBytes) {
                problem = m_name + ":" + std::to_string(record.line) +
                          ": the row is longer than 1 MiB (1048576 bytes); a row of prices or news is far "
                          "shorter, so this is not such a file or its line ends are missing";
                // Only inside quotes can the overflowing byte be LF, and then that line has ended;
                // otherwise the rest of the line is skipped.
                if (c == '\n')
                    ++m_line;
                else
                    skipLine();
                return Next::Problem;
            }
            if (quoted) {
                if (c == '"' && peek() == '"') {
                    field += '"';
                    get();
                } else if (c == '"') {
                    quoted = false;
                } else {
                    // Line ends inside a quoted field are kept in its text and still count lines,
                    // so later messages name the right line.
                    if (c == '\n')
                        ++m_line;
                    field += static_cast<char>(c);
                }
            } else if (c == '"' && field.empty() && !wasQuoted) {
                quoted = wasQuoted = true;
            } else if (c == ',') {
                endField();
                wasQuoted = false;
            } else if (wasQuoted) {
                problem = m_name + ":" + std::to_string(m_line) + ": text after the closing quote of a field";
                skipLine();
                return Next::Problem;
            } else {
                field += static_cast<char>(c);
            }
        }
        // A read failure during the record drops it and reports the failure through the problem
        // check at the top.
        if (!m_openProblem.empty())
            return next(record, problem);
        // The input ended inside quotes.
        if (quoted) {
            problem = m_name + ":" + std::to_string(quoteLine) + ": a quoted field is not closed";
            return Next::Problem;
        }
        endField();
        // Drops the fields left over from a longer record read before.
        record.fields.resize(fields);
        // An empty line is skipped, but a line holding only "" is a record with one empty field.
        const bool blank = record.fields.size() == 1 && record.fields[0].empty() && !wasQuoted;
        if (!blank)
            return Next::Record;
    }
    // A read failure that ended the input is reported before the end.
    if (!m_openProblem.empty())
        return next(record, problem);
    return Next::End;
}

bool parseCsv(const std::string &text, const std::string &name, std::vector<CsvRecord> &records,
              std::string &error)
{
    std::size_t at = 0;
    CsvReader reader(
        [&](char *to, std::size_t size) -> long {
            // Copies the text out a buffer at a time and returns 0 once all of it is read.
            const std::size_t n = std::min(size, text.size() - at);
            std::memcpy(to, text.data() + at, n);
            at += n;
            return static_cast<long>(n);
        },
        name);
    CsvRecord record;
    for (;;) {
        switch (reader.next(record, error)) {
        case CsvReader::Next::Record:
            // A copy is stored because record is reused for the next call.
            records.push_back(record);
            break;
        case CsvReader::Next::Problem:
            return false;
        case CsvReader::Next::End:
            return true;
        }
    }
}

} // namespace tarvello::futuresdb
