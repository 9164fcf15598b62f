#include "BookingCheck.h"

#include <gtest/gtest.h>

namespace tarvello::test {
namespace {

// An instrument's position with its open lots, oldest first.
struct Holding {
    Instrument instrument;
    float position;
    std::vector<PositionLot> lots;
};

struct BookingCase {
    const char *name;
    std::vector<Holding> before; // only the positions count
    std::vector<QString> confirmations;
    std::vector<TradeRecord> records;
    std::vector<Holding> after;
    const char *fault; // a part of the fault reported; none when the fills are booked as they read
};

void PrintTo(const BookingCase &c, std::ostream *os)
{
    *os << c.name;
}

std::array<InstrumentBook, kInstrumentCount> booksOf(const std::vector<Holding> &holdings)
{
    std::array<InstrumentBook, kInstrumentCount> books{};
    for (const Holding &h : holdings) {
        InstrumentBook &book = books[static_cast<size_t>(slotOf(h.instrument))];
        book.position = h.position;
        for (const PositionLot &lot : h.lots)
            book.lots[static_cast<size_t>(++book.lotCount)] = lot;
    }
    return books;
}

TradeRecord fill(int32_t number, Instrument instrument, float units, float price, bool marginCall = false)
{
    QString transaction = units > 0 ? QStringLiteral("Buy") : QStringLiteral("Sell");
    if (marginCall)
        transaction += QStringLiteral(" - Margin Call");
    return TradeRecord{number, 10, instrument, transaction, units, price};
}

const QString kCattleBought = QStringLiteral("Transaction Order Filled: 1 Cattle Bought @  $68.75");

class BookingCheck : public ::testing::TestWithParam<BookingCase> {};

TEST_P(BookingCheck, ReadsTheBooksAgainstTheConfirmations)
{
    const BookingCase &c = GetParam();
    ActionFills action;
    for (const Holding &h : c.before)
        action.positionsBefore[static_cast<size_t>(slotOf(h.instrument))] = h.position;
    action.confirmations = c.confirmations;
    action.records = c.records;
    const std::optional<std::string> fault = bookingFault(action, booksOf(c.after));
    if (!c.fault) {
        EXPECT_EQ(fault, std::nullopt);
        return;
    }
    ASSERT_TRUE(fault.has_value()) << "no fault where one reads \"" << c.fault << "\"";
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
                    "Gold position moved by 5.000000"}),
    [](const ::testing::TestParamInfo<BookingCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvello::test
