#include "CsvFixture.h"

#include "futures-db/Csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace tarvello::futuresdb;
using namespace futuresdbtest;

namespace {
// Every record of text, read through a source that hands out one to three bytes at a time, so that
// characters and byte order marks arrive split.
std::vector<CsvRecord> readInPieces(const std::string &text)
{
    std::size_t at = 0, call = 0;
    CsvReader reader(
        [&](char *to, std::size_t size) -> long {
            const std::size_t n = std::min({size, text.size() - at, 1 + call++ % 3});
            std::memcpy(to, text.data() + at, n);
            at += n;
            return static_cast<long>(n);
        },
        "f.csv");
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string problem;
    for (CsvReader::Next next; (next = reader.next(record, problem)) != CsvReader::Next::End;) {
        EXPECT_EQ(next, CsvReader::Next::Record) << problem;
        records.push_back(record);
    }
    return records;
}
} // namespace

TEST(Csv, UnicodeTextIsReadAsItsUtf8Twin)
{
    const std::string text = "Date,Title\r\n1996-02-05,\"Caf\u00e9, \u20ac 5\n\U0001D11E\"\n\n1996-02-06,x\n";
    const std::vector<CsvRecord> expected = {{1, {"Date", "Title"}},
                                             {2, {"1996-02-05", "Caf\u00e9, \u20ac 5\n\U0001D11E"}},
                                             {5, {"1996-02-06", "x"}}};
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "UTF-16BE" : "UTF-16LE");
        const auto records = readInPieces(utf16(text, bigEndian));
        ASSERT_EQ(records.size(), expected.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].line, expected[i].line);
            EXPECT_EQ(records[i].fields, expected[i].fields);
        }
    }
    // A half of a surrogate pair, and a last byte without its pair, stand for no character: each reads as
    // the replacement character, the rest as it is.
    const auto broken = readInPieces(std::string("\xFF\xFE"
                                                 "a\0,\0\x00\xD8"
                                                 "b\0\n\0c",
                                                 13));
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[0].fields, (std::vector<std::string>{"a", "\uFFFDb"}));
    EXPECT_EQ(broken[1].fields, (std::vector<std::string>{"\uFFFD"}));
}
