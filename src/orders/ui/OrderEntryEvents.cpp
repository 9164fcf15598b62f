#include "orders/ui/OrderWindow.h"
#include "windows/App.h"
#include "windows/Halvern.h"

namespace tarvello {

void connectOrderEntry(Halvern &w, App &app)
{
    w.btnTrade->setClickHandler([&app] { btnTrade_Click(app); });
    w.btnHold->setClickHandler([&app] { btnHold_Click(app); });
    w.btnYes->setClickHandler([&app] { btnYes_Click(app); });
    w.btnNo->setClickHandler([&app] { btnNo_Click(app); });
    w.btnBuy->setClickHandler([&app] { btnBuy_Click(app); });
    w.btnSell->setClickHandler([&app] { btnSell_Click(app); });
    const struct {
        forms::CommandButton *button;
        Instrument instrument;
    } instruments[] = {
        {w.btnGold, Instrument::Gold},     {w.btnSoybean, Instrument::Soybean},
        {w.btnCattle, Instrument::Cattle}, {w.btnTBond, Instrument::TBond},
        {w.btnSp500, Instrument::SP500},   {w.btnOil, Instrument::Oil},
    };
    for (const auto &[button, instrument] : instruments)
        button->setClickHandler([&app, i = instrument] { btnInstrument_Click(app, i); });
    w.inputUnits->setKeyDownHandler(
        [&app](int16_t &keyCode, int16_t shift) { InputUnits_KeyDown(app, keyCode, shift); });
    w.mnuMaximum.setClickHandler([&app](int16_t index) { mnuMaximum_Click(app, index); });
    // A control that had the focus and went while a report, notice or procedure was up (the button
    // clicked to open or close a report, "&Enter Order" once the order is filled, "&Hold", "&Cancel
    // Order") gives way to the control the step asks the player for: the quantity box while the
    // quantity is asked for, "&Enter Order" while the order is verified, and at rest "&Trade", which
    // nothing irreversible follows ("&Hold" takes the order back), so that a second Enter pressed for
    // a closing window never moves the market on. "&Forward" only when "&Trade" is not offered; the
    // period advance gives "&Forward" the focus itself. Only one of them is offered at a time.
    w.setFocusOffer([&w]() -> QWidget * {
        if (w.inputUnits->visible() && w.inputUnits->enabled())
            return w.inputUnits;
        for (forms::CommandButton *button : {w.btnYes, w.btnTrade, w.btnChangePeriod}) {
            if (button->visible() && button->enabled())
                return button;
        }
        return nullptr;
    });
}

} // namespace tarvello
