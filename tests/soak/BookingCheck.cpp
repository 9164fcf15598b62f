/*
 * Checks one soak action's bookings against what the player was told. parseConfirmation reads a
 * fill confirmation's text into signed units, an instrument key and a price. bookingFault sums
 * those units per instrument, adds the margin call's forced fills found in the trade records, and
 * compares each instrument's position change with that sum. For a lone confirmed fill it also
 * checks the newest lot. The first mismatch found comes back as text, and a clean action gives
 * nothing.
 */
#include "BookingCheck.h"

#include <QRegularExpression>

#include <cmath>

namespace tarvello::test {

namespace {

QLatin1String keyOf(Instrument i)
{
    return QLatin1String(instrumentKey(i).data(), static_cast<qsizetype>(instrumentKey(i).size()));
}

} // namespace

std::optional<ConfirmedFill> parseConfirmation(const QString &confirmation)
{
    // Anchored at both ends. The units are digits only, and the price may carry a dollar sign and
    // thousands commas, which are stripped before conversion, so "@  $1,234.50" reads 1234.5.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^Transaction Order Filled: (\d+) (\w+) (Bought|Sold) @\s+\$?([0-9,.]+)$)"));
    const QRegularExpressionMatch match = pattern.match(confirmation);
    if (!match.hasMatch())
        return std::nullopt;
    const float units = match.captured(1).toFloat();
    // A sale gives negative units: "3 Oil Sold" reads -3.
    return ConfirmedFill{match.captured(3) == QStringLiteral("Bought") ? units : -units, match.captured(2),
                         match.captured(4).remove(QLatin1Char(',')).toDouble()};
}

std::optional<std::string> bookingFault(const ActionFills &action,
                                        const std::array<InstrumentBook, kInstrumentCount> &books)
{
    std::array<double, kInstrumentCount> confirmed{};
    for (const QString &confirmation : action.confirmations) {
        const auto fill = parseConfirmation(confirmation);
        if (!fill)
            return "an unreadable confirmation: " + confirmation.toStdString();
        for (Instrument i : kAllInstruments) {
            if (fill->instrument == keyOf(i))
                confirmed[static_cast<size_t>(slotOf(i))] += fill->units;
        }
    }
    // Forced fills have no confirmation; they are known only by the transaction suffix, summed per
    // security's slot.
    std::array<double, kInstrumentCount> forced{};
    for (const TradeRecord &r : action.records) {
        if (r.transaction.endsWith(QStringLiteral(" - Margin Call")))
            forced[static_cast<size_t>(slotOf(r.security))] += r.units;
    }
    const std::string first =
        action.confirmations.empty() ? std::string() : action.confirmations.front().toStdString();
    for (Instrument i : kAllInstruments) {
        const auto slot = static_cast<size_t>(slotOf(i));
        const InstrumentBook &book = books[slot];
        const double before = action.positionsBefore[slot];
        const double moved = static_cast<double>(book.position) - before;
        // Exact comparison: confirmed units are whole numbers from the digit capture, held as
        // floats and widened to double.
        if (moved != confirmed[slot] + forced[slot])
            return std::string(instrumentKey(i)) + " position moved by " + std::to_string(moved) +
                   " where the confirmations \"" + first + "\" say " + std::to_string(confirmed[slot]) +
                   (forced[slot] != 0.0
                        ? " and the margin call's forced fills " + std::to_string(forced[slot])
                        : std::string());
        // The lots show a lone fill plainly only when no forced fill moved its instrument in the action:
        // one before it changed the position the fill met, one after it closes the oldest lots first and
        // may reach the lot the fill opened.
        if (action.confirmations.size() != 1 || moved == 0.0 || forced[slot] != 0.0 ||
            book.lotCount == kMaxLots)
            continue;
        // Because the position check above passed, a slot that moved with no forced fill is the
        // lone fill's instrument.
        const double after = book.position;
        // The fill adds when it opens the position or grows it. Otherwise it closes lots, and only
        // when the sign flips does it open one of the remainder. For example, before 2, moved -3,
        // after -1 is not an add, but before * after is -2, so the newest lot must hold -1 at the
        // fill's price.
        const bool adds = (before >= 0.0 && moved > 0.0) || (before <= 0.0 && moved < 0.0);
        if (!adds && before * after >= 0.0)
            continue; // it closes lots and opens none
        // Lots are indexed from 1, so lots[lotCount] is the newest. With no lots this reads slot
        // 0, and the lotCount test below reports it.
        const PositionLot &newest = book.lots[static_cast<size_t>(book.lotCount)];
        const double price = parseConfirmation(action.confirmations.front())->price;
        // The 0.006 tolerance lets the float-stored lot price match the parsed double price.
        if (book.lotCount < 1 || newest.units != (adds ? moved : after) ||
            std::abs(newest.price - price) > 0.006)
            return "the fill \"" + first + "\" was booked as a lot of " + std::to_string(newest.units) + " " +
                   std::string(instrumentKey(i)) + " @ " + std::to_string(newest.price);
    }
    return std::nullopt;
}

} // namespace tarvello::test
