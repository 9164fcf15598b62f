#include "CsvImport.h"

#include "CheckReport.h"
#include "Csv.h"
#include "Excerpt.h"
#include "PriceEncoding.h"
#include "PriceFile.h"
#include "Sample.h"

#include "common/Instrument.h"
#include "common/VbDate.h"
#include "data/PriceFields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace tarvello::futuresdb {

namespace {

// Takes the spaces and tabs off both ends of s, in place.
void trim(std::string &s)
{
    s.erase(s.find_last_not_of(" \t") + 1);
    s.erase(0, s.find_first_not_of(" \t"));
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Digits only, exactly n of them, from text[at].
std::optional<int> digits(const std::string &text, std::size_t at, std::size_t n)
{
    if (at + n > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "yyyy-mm-dd" as a day serial.
std::optional<int> isoDate(const std::string &text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
    if (!y || !m || !d || !QDate::isValid(*y, *m, *d))
        return std::nullopt;
    return static_cast<int>(vb::toSerial(*y, *m, *d));
}

// "HH:MM" or "HH:MM:SS" from text[at] to its end, as seconds of the day.
std::optional<int> clockTime(const std::string &text, std::size_t at)
{
    const std::size_t length = text.size() - at;
    if ((length != 5 && length != 8) || text[at + 2] != ':' || (length == 8 && text[at + 5] != ':'))
        return std::nullopt;
    const auto h = digits(text, at, 2), m = digits(text, at + 3, 2);
    const auto s = length == 8 ? digits(text, at + 6, 2) : std::optional<int>(0);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return *h * 3600 + *m * 60 + *s;
}

// A plain decimal number ("12", "-0.5", ".5", "1.5e3"), or nothing for any other text: no hex float,
// no "inf" or "nan", no spaces inside. A number too large for a double reads as an infinity, for the
// caller to refuse as too large.
std::optional<double> decimal(const std::string &text)
{
    std::size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const auto isDigit = [&](std::size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
    };
    std::size_t mantissaDigits = 0;
    for (; isDigit(i); ++i)
        ++mantissaDigits;
    if (i < text.size() && text[i] == '.')
        for (++i; isDigit(i); ++i)
            ++mantissaDigits;
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        i += i + 1 < text.size() && (text[i + 1] == '-' || text[i + 1] == '+') ? 2 : 1;
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            ++i;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const char *first = text.data() + (text[0] == '+' ? 1 : 0);
    if (std::from_chars(first, text.data() + text.size(), value).ec == std::errc())
        return value;
    return std::strtod(text.c_str(), nullptr); // beyond a double: an infinity, or a zero
}

// An instrument's file in a daily or tick folder.
std::string fileIn(const std::string &dir, Instrument i)
{
    return (std::filesystem::path(dir) / (std::string(instrumentKey(i)) + ".csv")).string();
}

std::string storiesFile(const std::string &dir)
{
    return (std::filesystem::path(dir) / "OverviewNews.csv").string();
}

std::string releasesFile(const std::string &dir)
{
    return (std::filesystem::path(dir) / "Releases.csv").string();
}

// Every file the import may read: the daily and tick files, and the news files.
std::vector<std::string> inputFiles(const ImportSources &sources)
{
    std::vector<std::string> inputs;
    for (const std::string *dir : {&sources.dailyDir, &sources.ticksDir})
        if (!dir->empty())
            for (Instrument i : kAllInstruments)
                inputs.push_back(fileIn(*dir, i));
    if (!sources.newsDir.empty())
        inputs.insert(inputs.end(), {storiesFile(sources.newsDir), releasesFile(sources.newsDir)});
    return inputs;
}

// The input file that path names, under any spelling or link, or nothing.
std::optional<std::string> inputAt(const ImportSources &sources, const std::string &path)
{
    for (const std::string &input : inputFiles(sources)) {
        std::error_code ec;
        if (std::filesystem::equivalent(path, input, ec) && !ec)
            return input;
    }
    return std::nullopt;
}

// Each file of the input folders that is not imported, by path, with the names the import reads there.
std::vector<std::string> filesNotImported(const ImportSources &sources)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::pair<std::string, std::set<std::string>>> folders; // canonical -> given, names
    const auto expect = [&](const std::string &dir, const std::string &name) {
        std::error_code ec;
        const fs::path canonical = fs::weakly_canonical(dir, ec);
        auto &folder = folders[ec ? dir : canonical.string()];
        if (folder.first.empty())
            folder.first = dir;
        folder.second.insert(name);
    };
    for (const std::string &input : inputFiles(sources)) {
        const fs::path file(input);
        expect(file.parent_path().string(), file.filename().string());
    }
    std::vector<std::string> warnings;
    for (const auto &[canonical, folder] : folders) {
        std::vector<std::string> strays;
        std::error_code ec;
        for (fs::directory_iterator it(folder.first, ec), end; !ec && it != end; it.increment(ec))
            if (!folder.second.count(it->path().filename().string()))
                strays.push_back(it->path().string());
        std::sort(strays.begin(), strays.end());
        std::string names;
        for (const std::string &name : folder.second)
            names += (names.empty() ? "" : ", ") + name;
        // The same for every file of the folder: made once.
        const std::string notRead =
            " is not imported: the import reads only " + names + " from " + folder.first;
        for (const std::string &stray : strays)
            warnings.push_back(stray + notRead);
    }
    return warnings;
}

class Importer {
public:
    Importer(PriceFileWriter &writer, CheckReport &report) : m_writer(writer), m_report(report) {}

    // Once the writer has failed (on a full disk, say), its error is the import's: the files after it
    // are not read, so that none of them is reported as empty or short of what it holds.
    void run(const ImportSources &sources)
    {
        for (Instrument i : kAllInstruments)
            if (m_writer.ok())
                readDaily(i, fileIn(sources.dailyDir, i));
        if (!sources.ticksDir.empty())
            for (Instrument i : kAllInstruments)
                if (m_writer.ok())
                    readTicks(i, fileIn(sources.ticksDir, i));
        if (!sources.newsDir.empty() && m_writer.ok())
            readNews(sources.newsDir);
        for (int day : m_tickDays)
            m_writer.addTickDay(day);
        m_writer.add(disclaimerRow());
    }

private:
    // Reports a problem of a row; its text is made only when it is listed.
    template <typename Problem>
    void error(const char *kind, const std::string &file, int line, const Problem &problem)
    {
        if (m_rereading)
            return;
        m_report.add(kind, m_report.listing(kind) ? file + ":" + std::to_string(line) + ": " + problem()
                                                  : std::string());
    }

    // Calls row for each record after the header and before the line until, its fields trimmed and as
    // many as the header's; reports every other record, a file that cannot be read and a wrong header.
    // False when the file was not read (it cannot be opened or its header is wrong); rows counts the
    // records after the header.
    template <typename Row>
    bool forEachRow(const std::string &file, const std::vector<std::string> &header, Row row,
                    long long *rows = nullptr, int until = std::numeric_limits<int>::max())
    {
        std::string expected;
        for (const std::string &h : header)
            expected += (expected.empty() ? "" : ",") + h;
        CsvReader reader(file);
        CsvRecord r;
        std::string problem;
        bool headerSeen = false;
        long long count = 0;
        for (CsvReader::Next next;
             m_writer.ok() && (next = reader.next(r, problem)) != CsvReader::Next::End && r.line < until;) {
            if (next == CsvReader::Next::Problem) {
                if (!m_rereading)
                    m_report.add(headerSeen ? "row-form" : "file", problem);
                if (!headerSeen)
                    return false;
                continue;
            }
            if (!headerSeen) {
                bool headerOk = r.fields.size() == header.size();
                for (std::size_t i = 0; headerOk && i < header.size(); ++i) {
                    trim(r.fields[i]);
                    headerOk = lower(r.fields[i]) == lower(header[i]);
                }
                if (!headerOk) {
                    // A spreadsheet saves "Unicode text" with tabs between the fields.
                    std::string tabbed = lower(expected);
                    std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
                    bool tabs = r.fields.size() == 1;
                    if (tabs) {
                        trim(r.fields[0]);
                        tabs = lower(r.fields[0]) == tabbed;
                    }
                    error("header", file, r.line, [&] {
                        return "the first line must be the header " + expected +
                               (tabs ? " (this one has tabs between its fields: save the file as CSV, "
                                       "with commas)"
                                     : "");
                    });
                    return false;
                }
                headerSeen = true;
                continue;
            }
            ++count;
            for (std::string &f : r.fields)
                trim(f);
            if (r.fields.size() != header.size())
                error("field-count", file, r.line, [&] {
                    return "expected " + std::to_string(header.size()) + " fields (" + expected +
                           "), found " + std::to_string(r.fields.size());
                });
            else
                row(r);
        }
        if (!headerSeen && m_writer.ok()) {
            error("header", file, 1, [&] { return "the first line must be the header " + expected; });
            return false;
        }
        if (rows)
            *rows = count;
        return true;
    }

    std::optional<int> date(const std::string &file, int line, const std::string &text)
    {
        const std::optional<int> d = isoDate(text);
        if (!d || text.size() != 10)
            error("date", file, line,
                  [&] { return "date '" + excerpt(text) + "' is not a date in the form yyyy-mm-dd"; });
        return text.size() == 10 ? d : std::nullopt;
    }

    // A price in daily units: a number the game can hold as a Single, above the floor, on the grid the
    // instrument's prices are stored on.
    std::optional<double> price(const std::string &file, int line, Instrument i, const char *name,
                                const std::string &text, int grid)
    {
        const std::optional<double> v = decimal(text);
        if (!v) {
            error("number", file, line,
                  [&] { return std::string(name) + " '" + excerpt(text) + "' is not a number"; });
        } else if (!fitsSingle(*v)) {
            error("price-range", file, line, [&] {
                return std::string(name) + " " + excerpt(text) +
                       " is beyond any price the game can hold (a 32-bit float)";
            });
        } else if (gamePrice(i, *v) <= kPriceFloor) {
            error("price-floor", file, line, [&] {
                return std::string(name) + " " + excerpt(text) + " is at or below the price floor of 0.05";
            });
        } else if (!onGrid(*v, grid)) {
            error("price-grid", file, line, [&] {
                return std::string(name) + " " + excerpt(text) +
                       (i == Instrument::TBond ? " is not a whole number of 32nds (write T-Bond prices as "
                                                 "decimal points: 98.5 for 98 16/32)"
                                               : " is not a whole number of eighths of a cent (write Soybean "
                                                 "prices in cents: 581.25)");
            });
        } else {
            return v;
        }
        return std::nullopt;
    }

    // A tick price in its encoding, when the game reads the encoding back as the same price.
    std::optional<double> tick(const std::string &file, int line, Instrument i, const std::string &text,
                               double value)
    {
        const ExactTick tick = encodeTickExactly(i, value);
        if (!tick.stored)
            error("price-range", file, line, [&] {
                return "Price " + excerpt(text) +
                       " is too large for a tick the game reads exactly (as a 32-bit float)" +
                       (tick.reading ? ": it would read as " + numberText(*tick.reading) : std::string());
            });
        return tick.stored;
    }

    std::optional<int> count(const std::string &file, int line, const char *name, const std::string &text)
    {
        if (text.empty())
            return 0;
        const std::optional<double> v = decimal(text);
        if (!v || *v != std::floor(*v) || *v < 0 || *v > 2147483647.0) {
            error("count", file, line, [&] {
                return std::string(name) + " '" + excerpt(text) +
                       "' is not a whole number from 0 to 2147483647";
            });
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }

    // A text the game shows in its windows, reported when it is not UTF-8: a spreadsheet's plain "CSV"
    // on Windows is Windows-1252, whose letters beyond ASCII the game would show as replacement
    // characters.
    bool utf8Text(const std::string &file, int line, const char *name, const std::string &text)
    {
        if (isUtf8(text))
            return true;
        error("encoding", file, line, [&] {
            return std::string(name) + " '" + excerpt(text) +
                   "' is not UTF-8 text; save the file as CSV UTF-8";
        });
        return false;
    }

    // Writes each row of file that parse makes of a record (nothing for a bad record, whose errors it
    // reports) and reports each row whose key is already written, with repeated's text (the record and
    // the line of the row written).
    template <typename Parse, typename Repeated>
    bool writeRows(const std::string &file, const std::vector<std::string> &header, Parse parse,
                   Repeated repeated, long long *rows = nullptr)
    {
        // A row's key can be written only by a row of the same file, so lines are kept only from a
        // repeated key of this file on.
        m_writer.keepLines(false);
        return forEachRow(
            file, header,
            [&](const CsvRecord &r) {
                const auto row = parse(r);
                if (!row)
                    return;
                int earlier = m_writer.add(*row, r.line);
                if (earlier == PriceFileWriter::kLineNotKept && m_report.listing("duplicate")) {
                    keepEarlierLines(file, header, parse, r.line);
                    earlier = m_writer.add(*row, r.line);
                }
                if (earlier != 0)
                    error("duplicate", file, r.line, [&] { return repeated(r, earlier); });
            },
            rows);
    }

    // At the first repeated key of a file, the lines of the rows written from it are not known: the file
    // is read again up to line, quietly, to keep each key's first sound row's line (the row written), and
    // the writer keeps the line of each row it writes from now on. So a file is read again once at most,
    // and only when it repeats a key.
    template <typename Parse>
    void keepEarlierLines(const std::string &file, const std::vector<std::string> &header, Parse parse,
                          int line)
    {
        m_rereading = true;
        forEachRow(
            file, header,
            [&](const CsvRecord &r) {
                if (const auto row = parse(r))
                    m_writer.keepLine(*row, r.line);
            },
            nullptr, line);
        m_rereading = false;
        m_writer.keepLines(true);
    }

    void readDaily(Instrument i, const std::string &file)
    {
        long long rows = 0;
        const bool read = writeRows(
            file, {"Date", "Open", "High", "Low", "Close", "Volume", "OpenInterest"},
            [&](const CsvRecord &r) -> std::optional<DailyRow> {
                const auto &f = r.fields;
                const auto d = date(file, r.line, f[0]);
                const int grid = dailyGrid(i);
                const auto open = price(file, r.line, i, "Open", f[1], grid);
                const auto high = price(file, r.line, i, "High", f[2], grid);
                const auto low = price(file, r.line, i, "Low", f[3], grid);
                const auto close = price(file, r.line, i, "Close", f[4], grid);
                const auto volume = count(file, r.line, "Volume", f[5]);
                const auto interest = count(file, r.line, "OpenInterest", f[6]);
                if (open && high && low && close &&
                    !(*low <= *open && *low <= *close && *open <= *high && *close <= *high))
                    error("high-low", file, r.line,
                          [] { return std::string("the prices do not have Low <= Open, Close <= High"); });
                else if (d && open && high && low && close && volume && interest)
                    return DailyRow{commodityId(i), *d, *interest, *volume, *open, *high, *low, *close};
                return std::nullopt;
            },
            [](const CsvRecord &r, int earlier) {
                return "date " + excerpt(r.fields[0]) + " is already on line " + std::to_string(earlier);
            },
            &rows);
        if (read && rows == 0)
            error("no-rows", file, 2, [] { return std::string("the file has no rows"); });
    }

    void readTicks(Instrument i, const std::string &file)
    {
        writeRows(
            file, {"DateTime", "Price"},
            [&](const CsvRecord &r) -> std::optional<TickRow> {
                const std::string &when = r.fields[0];
                const auto d = isoDate(when);
                std::optional<int> minute;
                if (when.size() > 11 && (when[10] == ' ' || when[10] == 'T'))
                    if (const auto t = clockTime(when, 11); t && *t % 60 == 0)
                        minute = *t / 60;
                if (!d || !minute)
                    error("date", file, r.line, [&] {
                        return "date and time '" + excerpt(when) + "' is not in the form yyyy-mm-dd HH:MM";
                    });
                const auto p = price(file, r.line, i, "Price", r.fields[1], dailyGrid(i));
                const auto stored = p ? tick(file, r.line, i, r.fields[1], *p) : std::nullopt;
                if (!d || !minute || !stored)
                    return std::nullopt;
                // A sound tick's day is a tick day, whether the tick is written or repeats one written.
                m_tickDays.insert(*d);
                return TickRow{commodityId(i), *d, *minute, *stored};
            },
            [](const CsvRecord &r, int earlier) {
                return "time " + excerpt(r.fields[0]) + " is already on line " + std::to_string(earlier);
            });
    }

    void readNews(const std::string &dir)
    {
        namespace fs = std::filesystem;
        const std::string stories = storiesFile(dir);
        const std::string releases = releasesFile(dir);
        std::error_code ec;
        if (!fs::exists(stories, ec) && !fs::exists(releases, ec)) {
            m_report.add("file", dir + ": has neither OverviewNews.csv nor Releases.csv");
            return;
        }
        if (fs::exists(stories, ec))
            readStories(stories);
        if (fs::exists(releases, ec))
            readReleases(releases);
    }

    void readStories(const std::string &file)
    {
        writeRows(
            file, {"Date", "Instrument", "News"},
            [&](const CsvRecord &r) -> std::optional<StoryRow> {
                const auto d = date(file, r.line, r.fields[0]);
                std::optional<int> id;
                for (Instrument i : kAllInstruments)
                    if (lower(r.fields[1]) == lower(std::string(instrumentKey(i))))
                        id = commodityId(i);
                if (!id)
                    error("instrument", file, r.line, [&] {
                        return "instrument '" + excerpt(r.fields[1]) +
                               "' is not one of Cattle, Gold, Oil, SP500, Soybean, TBond";
                    });
                if (r.fields[2].empty())
                    error("empty-text", file, r.line, [] { return std::string("the story is empty"); });
                const bool text = utf8Text(file, r.line, "News", r.fields[2]);
                if (!d || !id || r.fields[2].empty() || !text)
                    return std::nullopt;
                return StoryRow{*d, *id, r.fields[2]};
            },
            [](const CsvRecord &r, int earlier) {
                return "a story for " + excerpt(r.fields[1]) + " on " + excerpt(r.fields[0]) +
                       " is already on line " + std::to_string(earlier);
            });
    }

    void readReleases(const std::string &file)
    {
        writeRows(
            file, {"Date", "Time", "Title", "Story"},
            [&](const CsvRecord &r) -> std::optional<ReleaseRow> {
                const auto d = date(file, r.line, r.fields[0]);
                const auto t = clockTime(r.fields[1], 0);
                if (!t)
                    error("time", file, r.line, [&] {
                        return "time '" + excerpt(r.fields[1]) + "' is not in the form HH:MM or HH:MM:SS";
                    });
                if (r.fields[2].empty() || r.fields[3].empty())
                    error("empty-text", file, r.line,
                          [] { return std::string("the title and the story must not be empty"); });
                const bool title = utf8Text(file, r.line, "Title", r.fields[2]);
                const bool story = utf8Text(file, r.line, "Story", r.fields[3]);
                if (!d || !t || r.fields[2].empty() || r.fields[3].empty() || !title || !story)
                    return std::nullopt;
                return ReleaseRow{*d, *t, r.fields[2], r.fields[3]};
            },
            [](const CsvRecord &, int earlier) {
                return "the same release is already on line " + std::to_string(earlier);
            });
    }

    PriceFileWriter &m_writer;
    CheckReport &m_report;
    std::set<int> m_tickDays;
    bool m_rereading = false; // a file is read again for the lines of its rows: its errors are known
};

} // namespace

std::vector<std::string> importCsvToFile(const ImportSources &sources, const std::string &out,
                                         ImportSummary *summary, FileSystem *fileSystem)
{
    ImportSummary local;
    ImportSummary &result = summary ? *summary : local;
    result.warnings = filesNotImported(sources);
    const auto fail = [&](std::vector<std::string> errors) {
        result.errors = static_cast<long long>(errors.size());
        return errors;
    };
    // The new file is renamed over out: an input there would be lost, and the import with it.
    if (const auto input = inputAt(sources, out))
        return fail({"cannot write " + out + ": it is the input file " + *input});
    // A FIFO would block the import, a device feed it for ever: such an input is refused before out's lock
    // is taken and before anything is read.
    std::vector<std::string> refused;
    for (const std::string &input : inputFiles(sources))
        if (std::string problem = inputFileProblem(input); !problem.empty())
            refused.push_back(std::move(problem));
    if (!refused.empty())
        return fail(refused);
    // Taken before the files are read, so that a second run into out is refused at once.
    const OutputLock lock(out, {}, fileSystem);
    if (!lock.held())
        return fail({lock.error()});
    PriceFileWriter writer(lock);
    CheckReport report("errors");
    if (writer.ok())
        Importer(writer, report).run(sources);
    std::vector<std::string> errors;
    for (Violation &v : report.violations())
        errors.push_back(std::move(v.message));
    if (errors.empty() && writer.finish({}, fileSystem))
        result.written = writer.counts();
    if (!writer.ok())
        errors.push_back(writer.error());
    result.errors = report.total() + (writer.ok() ? 0 : 1);
    return errors;
}

} // namespace tarvello::futuresdb
