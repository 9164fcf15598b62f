/*
 * Drives bookingFault through a table of parameterised cases. Each case names the positions before
 * an action, the confirmations shown, the trade records written, the holdings after, and a
 * fragment of the expected fault. booksOf turns the after holdings into the books bookingFault
 * reads, fill builds trade records, and the single test checks the result against the case's
 * fragment or against no fault. Case names label both the generated test names and, through
 * PrintTo, the printed parameter.
 */
#include "BookingCheck.h"

#include <gtest/gtest.h>

namespace tarvello::test {
namespace {

// An instrument's position with its open lots, oldest first.
struct Holding {
    Instrument instrument;
    // Written as the book's position; for the before holdings this is the only field used.
    float position;
    // Oldest first; booksOf stores them from slot 1 upward, so the last one listed is what
    // bookingFault reads as the newest lot.
    std::vector<PositionLot> lots;
};

// One row of the table; the instantiation below supplies every row to the one test.
struct BookingCase {
    const char *name;
    std::vector<Holding> before; // only the positions count
    // Each text must match parseConfirmation's pattern, or the check reports an unreadable
    // confirmation.
    std::vector<QString> confirmations;
    // Only records whose transaction ends in the margin-call suffix move the expected positions;
    // the rest are carried but not read by bookingFault.
    std::vector<TradeRecord> records;
    std::vector<Holding> after;
    const char *fault; // a part of the fault reported; none when the fills are booked as they read
};

// googletest finds this through argument lookup, so a failing case prints its name instead of its
// raw bytes.
void PrintTo(const BookingCase &c, std::ostream *os)
{
    *os << c.name;
}

// Instruments that no holding names keep a zeroed book: position 0 and no lots.
std::array<InstrumentBook, kInstrumentCount> booksOf(const std::vector<Holding> &holdings)
{
    // Value-initialised, so each slot's lotCount starts at 0.
    std::array<InstrumentBook, kInstrumentCount> books{};
    for (const Holding &h : holdings) {
        InstrumentBook &book = books[static_cast<size_t>(slotOf(h.instrument))];
        book.position = h.position;
        for (const PositionLot &lot : h.lots)
            book.lots[static_cast<size_t>(++book.lotCount)] = lot;
    }
    return books;
}

// Builds a trade record with Buy for positive units and Sell otherwise, plus the margin-call
// suffix when asked.
TradeRecord fill(int32_t number, Instrument instrument, float units, float price, bool marginCall = false)
{
    QString transaction = units > 0 ? QStringLiteral("Buy") : QStringLiteral("Sell");
    // This suffix is what makes bookingFault count the record as a forced fill.
    if (marginCall)
        transaction += QStringLiteral(" - Margin Call");
    return TradeRecord{number, 10, instrument, transaction, units, price};
}

// A full table of lots: one contract bought at 68 in each slot but the newest, which is `newest`.
std::vector<PositionLot> fullTableOfLots(PositionLot newest)
{
    // kMaxLots - 1 one-contract lots at 68 plus newest give kMaxLots lots, so booksOf sets
    // lotCount to kMaxLots and bookingFault skips the lot check. In the full-table case the newest
    // is {2, 68.375}: one lot at 68 joined with the fill at 68.75 averages 68.375. The position is
    // kMaxLots - 1 + 2 = kMaxLots + 1, one more than before, matching the single confirmed
    // contract.
    std::vector<PositionLot> lots(kMaxLots - 1, PositionLot{1, 68.0f});
    lots.push_back(newest);
    return lots;
}

// Reads as +1 Cattle at 68.75; the two spaces after the @ are taken by the pattern's \s+.
const QString kCattleBought = QStringLiteral("Transaction Order Filled: 1 Cattle Bought @  $68.75");
// Reads as -3 Oil at 18.25, since Sold makes the units negative.
const QString kOilSold = QStringLiteral("Transaction Order Filled: 3 Oil Sold @  $18.25");

// Parameterised by BookingCase; the instantiation's name generator turns each case's name into its
// test name.
class BookingCheck : public ::testing::TestWithParam<BookingCase> {};

// In AFillAndTheForcedFillsOfAForward, Gold goes from -5 to 0 with no Gold confirmation. The
// forced record's +5 makes confirmed plus forced equal 5, and the Cattle move of 1 matches its
// confirmation. The Gold forced fill leaves Cattle's forced sum at 0, so the Cattle lot of 1 at
// 68.75 is still checked and passes.
TEST_P(BookingCheck, ReadsTheBooksAgainstTheConfirmations)
{
    const BookingCase &c = GetParam();
    ActionFills action;
    // Only the before positions are copied; their lots are never read, and instruments left out
    // start flat.
    for (const Holding &h : c.before)
        action.positionsBefore[static_cast<size_t>(slotOf(h.instrument))] = h.position;
    // With two confirmations, as in TwoFillsOfOneInstrumentInOneAction, only the position sums are
    // checked, so the two separate lots pass.
    action.confirmations = c.confirmations;
    // In AFillAndAForcedSaleOfPartOfItsPosition, Cattle goes from 3 to 4: confirmed 2 plus forced
    // -1 equals the move of 1. The forced fill on Cattle skips the lot check, so lots {2, 68} and
    // {2, 68.75} pass.
    action.records = c.records;
    // The books come from the after holdings, so the fault is judged on the state the action left.
    // For example, ASoldFillThatTurnsTheLongPositionShortBookedAtAnotherPrice goes from 2 to -1
    // and must show a newest lot of -1 at 18.25. It shows 17.5, so the fault names that lot.
    const std::optional<std::string> fault = bookingFault(action, booksOf(c.after));
    // A null fault means the case expects the fills to be booked as they read.
    if (!c.fault) {
        EXPECT_EQ(fault, std::nullopt);
        return;
    }
    // ASSERT stops the test before the dereference below when no fault came back.
    ASSERT_TRUE(fault.has_value()) << "no fault where one reads \"" << c.fault << "\"";
    // The fragment is searched for, not compared whole. Numbers in it follow std::to_string's six
    // decimals, as in "moved by 2.000000", and a price fragment such as "@ 70.25" matches the
    // start of "@ 70.250000".
    EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
}

// Most cases: a short Gold position of 5 contracts, then a confirmed purchase of one Cattle contract.
INSTANTIATE_TEST_SUITE_P(
    SoakBooking, BookingCheck,
    ::testing::Values(
        BookingCase{"AFillBookedAsItReads",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 1, 68.75f)},
                    {{Instrument::Gold, -5, {{-5, 390.5f}}}, {Instrument::Cattle, 1, {{1, 68.75f}}}},
                    nullptr},
        BookingCase{"AFillBookedWithOtherContracts",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 2, 68.75f)},
                    {{Instrument::Gold, -5, {{-5, 390.5f}}}, {Instrument::Cattle, 2, {{2, 68.75f}}}},
                    "Cattle position moved by 2.000000 where the confirmations"},
        BookingCase{"AFillBookedOnTheSideNotTaken",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, -1, 68.75f)},
                    {{Instrument::Gold, -5, {{-5, 390.5f}}}, {Instrument::Cattle, -1, {{-1, 68.75f}}}},
                    "Cattle position moved by -1.000000"},
        BookingCase{"AFillBookedOnAnotherInstrument",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Gold, 1, 68.75f)},
                    {{Instrument::Gold, -4, {{-4, 390.5f}}}},
                    "Cattle position moved by 0.000000"},
        BookingCase{"AFillBookedAsALotAtAnotherPrice",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 1, 68.75f)},
                    {{Instrument::Gold, -5, {{-5, 390.5f}}}, {Instrument::Cattle, 1, {{1, 70.25f}}}},
                    "was booked as a lot of 1.000000 Cattle @ 70.25"},
        BookingCase{"APositionMovedWithoutAFill",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 1, 68.75f)},
                    {{Instrument::Gold, 0, {}}, {Instrument::Cattle, 1, {{1, 68.75f}}}},
                    "Gold position moved by 5.000000 where the confirmations"},
        // A key queued behind the fill pressed "&Forward": the margin call bought the Gold back in that
        // click, with no confirmation.
        BookingCase{"AFillAndTheForcedFillsOfAForward",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 1, 68.75f), fill(8, Instrument::Gold, 5, 391.5f, true)},
                    {{Instrument::Gold, 0, {}}, {Instrument::Cattle, 1, {{1, 68.75f}}}},
                    nullptr},
        BookingCase{"AFillAndForcedFillsOfItsOwnInstrument",
                    {{Instrument::Gold, -5, {}}, {Instrument::Cattle, 3, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 1, 68.75f), fill(8, Instrument::Gold, 5, 391.5f, true),
                     fill(9, Instrument::Cattle, -4, 68.5f, true)},
                    {{Instrument::Gold, 0, {}}, {Instrument::Cattle, 0, {}}},
                    nullptr},
        BookingCase{"AFillBookedWithOtherContractsBesideForcedFills",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 2, 68.75f), fill(8, Instrument::Gold, 5, 391.5f, true)},
                    {{Instrument::Gold, 0, {}}, {Instrument::Cattle, 2, {{2, 68.75f}}}},
                    "Cattle position moved by 2.000000 where the confirmations"},
        BookingCase{"AFillBookedWithOtherContractsUnderForcedFills",
                    {{Instrument::Gold, -5, {}}, {Instrument::Cattle, 3, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 2, 68.75f), fill(8, Instrument::Cattle, -4, 68.5f, true)},
                    {{Instrument::Gold, -5, {{-5, 390.5f}}}, {Instrument::Cattle, 1, {{1, 68.75f}}}},
                    "Cattle position moved by -2.000000 where the confirmations"},
        BookingCase{"AFillBookedAsALotAtAnotherPriceBesideForcedFills",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 1, 68.75f), fill(8, Instrument::Gold, 5, 391.5f, true)},
                    {{Instrument::Gold, 0, {}}, {Instrument::Cattle, 1, {{1, 70.25f}}}},
                    "was booked as a lot of 1.000000 Cattle @ 70.25"},
        BookingCase{"AForcedFillBookedOtherThanItsRecord",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 1, 68.75f), fill(8, Instrument::Gold, 3, 391.5f, true)},
                    {{Instrument::Gold, 0, {}}, {Instrument::Cattle, 1, {{1, 68.75f}}}},
                    "Gold position moved by 5.000000"},
        // A sale: three Oil contracts sold at 18.25, which opens a short position, adds to one, closes a
        // long one or turns it short.
        BookingCase{"ASoldFillBookedAsItReads",
                    {{Instrument::Gold, -5, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f)},
                    {{Instrument::Gold, -5, {{-5, 390.5f}}}, {Instrument::Oil, -3, {{-3, 18.25f}}}},
                    nullptr},
        BookingCase{"ASoldFillBookedAsABuy",
                    {{Instrument::Gold, -5, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, 3, 18.25f)},
                    {{Instrument::Gold, -5, {{-5, 390.5f}}}, {Instrument::Oil, 3, {{3, 18.25f}}}},
                    "Oil position moved by 3.000000 where the confirmations"},
        BookingCase{"ASoldFillBookedWithOtherContracts",
                    {{Instrument::Gold, -5, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -2, 18.25f)},
                    {{Instrument::Gold, -5, {{-5, 390.5f}}}, {Instrument::Oil, -2, {{-2, 18.25f}}}},
                    "Oil position moved by -2.000000 where the confirmations"},
        BookingCase{"ASoldFillBookedAsALotAtAnotherPrice",
                    {{Instrument::Gold, -5, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f)},
                    {{Instrument::Gold, -5, {{-5, 390.5f}}}, {Instrument::Oil, -3, {{-3, 18.5f}}}},
                    "was booked as a lot of -3.000000 Oil @ 18.5"},
        BookingCase{"ASoldFillAddedToAShortPositionAsALotOfItsOwn",
                    {{Instrument::Oil, -1, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f)},
                    {{Instrument::Oil, -4, {{-1, 17.5f}, {-3, 18.25f}}}},
                    nullptr},
        BookingCase{"ASoldFillMergedIntoTheLotOfTheShortPosition",
                    {{Instrument::Oil, -1, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f)},
                    {{Instrument::Oil, -4, {{-4, 18.25f}}}},
                    "was booked as a lot of -4.000000 Oil"},
        BookingCase{"ASoldFillThatClosesTheLongPosition",
                    {{Instrument::Oil, 3, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f)},
                    {{Instrument::Oil, 0, {}}},
                    nullptr},
        BookingCase{"ASoldFillThatClosesPartOfTheLongPosition",
                    {{Instrument::Oil, 5, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f)},
                    {{Instrument::Oil, 2, {{2, 17.5f}}}},
                    nullptr},
        BookingCase{"ASoldFillThatTurnsTheLongPositionShort",
                    {{Instrument::Oil, 2, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f)},
                    {{Instrument::Oil, -1, {{-1, 18.25f}}}},
                    nullptr},
        BookingCase{"ASoldFillThatTurnsTheLongPositionShortBookedAsALotOfAllItsContracts",
                    {{Instrument::Oil, 2, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f)},
                    {{Instrument::Oil, -1, {{-3, 18.25f}}}},
                    "was booked as a lot of -3.000000 Oil"},
        BookingCase{"ASoldFillThatTurnsTheLongPositionShortBookedAtAnotherPrice",
                    {{Instrument::Oil, 2, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f)},
                    {{Instrument::Oil, -1, {{-1, 17.5f}}}},
                    "was booked as a lot of -1.000000 Oil @ 17.5"},
        // The lots beside the forced fills of a Forward in the same action: those of another instrument
        // leave the fill's lot as plain as ever.
        BookingCase{"ASoldFillAndTheForcedFillsOfAForward",
                    {{Instrument::Gold, -5, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f), fill(8, Instrument::Gold, 5, 391.5f, true)},
                    {{Instrument::Gold, 0, {}}, {Instrument::Oil, -3, {{-3, 18.25f}}}},
                    nullptr},
        BookingCase{"ASoldFillBookedAsALotAtAnotherPriceBesideForcedFills",
                    {{Instrument::Gold, -5, {}}},
                    {kOilSold},
                    {fill(7, Instrument::Oil, -3, 18.25f), fill(8, Instrument::Gold, 5, 391.5f, true)},
                    {{Instrument::Gold, 0, {}}, {Instrument::Oil, -3, {{-3, 18.5f}}}},
                    "was booked as a lot of -3.000000 Oil @ 18.5"},
        BookingCase{"AFillMergedIntoTheLotOfItsPositionBesideForcedFills",
                    {{Instrument::Gold, -5, {}}, {Instrument::Cattle, 2, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 1, 68.75f), fill(8, Instrument::Gold, 5, 391.5f, true)},
                    {{Instrument::Gold, 0, {}}, {Instrument::Cattle, 3, {{3, 68.75f}}}},
                    "was booked as a lot of 3.000000 Cattle"},
        BookingCase{"AFillBookedWithoutALotBesideForcedFills",
                    {{Instrument::Gold, -5, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 1, 68.75f), fill(8, Instrument::Gold, 5, 391.5f, true)},
                    {{Instrument::Gold, 0, {}}, {Instrument::Cattle, 1, {}}},
                    "was booked as a lot of 0.000000 Cattle"},
        // The margin call sold one Cattle contract after the fill, from the oldest lot: the fill's lot of
        // two stands beside a position that grew by one.
        BookingCase{"AFillAndAForcedSaleOfPartOfItsPosition",
                    {{Instrument::Cattle, 3, {}}},
                    {QStringLiteral("Transaction Order Filled: 2 Cattle Bought @  $68.75")},
                    {fill(7, Instrument::Cattle, 2, 68.75f), fill(8, Instrument::Cattle, -1, 68.5f, true)},
                    {{Instrument::Cattle, 4, {{2, 68.0f}, {2, 68.75f}}}},
                    nullptr},
        // Two fills of one instrument in one action: each opened a lot of its own, and no single lot
        // shows their sum.
        BookingCase{"TwoFillsOfOneInstrumentInOneAction",
                    {},
                    {kCattleBought, QStringLiteral("Transaction Order Filled: 1 Cattle Bought @  $69.00")},
                    {fill(7, Instrument::Cattle, 1, 68.75f), fill(8, Instrument::Cattle, 1, 69.0f)},
                    {{Instrument::Cattle, 2, {{1, 68.75f}, {1, 69.0f}}}},
                    nullptr},
        // With every lot slot taken the ledger joins a fill to the newest lot at the average price.
        BookingCase{"AFillJoinedToTheNewestLotOfAFullTable",
                    {{Instrument::Cattle, kMaxLots, {}}},
                    {kCattleBought},
                    {fill(7, Instrument::Cattle, 1, 68.75f)},
                    {{Instrument::Cattle, kMaxLots + 1, fullTableOfLots({2, 68.375f})}},
                    nullptr}),
    [](const ::testing::TestParamInfo<BookingCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvello::test
