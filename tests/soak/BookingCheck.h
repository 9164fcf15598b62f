#pragma once

#include "state/GameState.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarvello::test {

// A fill the confirmation window told the player of.
struct ConfirmedFill {
    float units = 0.0f; // signed
    QString instrument; // its key, as instrumentKey gives it
    double price = 0.0;
};

// The fill a confirmation's text reads ("Transaction Order Filled: 5 Oil Bought @  $18.25"); none
// when the text is not a confirmation of a fill.
std::optional<ConfirmedFill> parseConfirmation(const QString &confirmation);

// What one action of the soak did to the books.
struct ActionFills {
    std::array<float, kInstrumentCount> positionsBefore{}; // indexed by slotOf(Instrument)
    std::vector<QString> confirmations;                    // the fills confirmed to the player, in order
    std::vector<TradeRecord> records;                      // the trade records written, in order
};

// Whether each fill confirmed during the action was booked as its confirmation reads, against the books
// as the action left them: every position moved by the contracts its instrument's confirmations name
// plus those of the margin call's forced fills (which "&Forward" books without a confirmation, in the
// same action as a confirmed fill when a click or key queued behind the fill presses it), and a lone
// confirmed fill that opens a position or adds to it opens a lot of its contracts at its price. Returns what
// was booked otherwise, or nothing.
std::optional<std::string> bookingFault(const ActionFills &action,
                                        const std::array<InstrumentBook, kInstrumentCount> &books);

} // namespace tarvello::test
