#include "platform/forms/InputRoute.h"

#include <QCoreApplication>
#include <QPointer>

#include <array>
#include <vector>

namespace tarvello::forms {

namespace {

class InputRoute final : public QObject {
public:
    // The route, made with the first filter; none once the application has gone.
    static QPointer<InputRoute> &current()
    {
        static QPointer<InputRoute> route;
        return route;
    }
    static InputRoute &instance()
    {
        if (!current())
            current() = new InputRoute(QCoreApplication::instance());
        return *current();
    }

    void add(InputStep step, InputFilter &filter) { steps_[static_cast<size_t>(step)].push_back(&filter); }
    void remove(InputStep step, InputFilter &filter) { std::erase(steps_[static_cast<size_t>(step)], &filter); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // By index: a filter may join or leave a step while another filters (a window locked or unlocked
        // by the procedure an event starts).
        for (const std::vector<InputFilter *> &step : steps_) {
            for (size_t i = 0; i < step.size(); ++i) {
                if (step[i]->filterInput(watched, event))
                    return true;
            }
        }
        return false;
    }

private:
    explicit InputRoute(QObject *parent) : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputRoute() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeEventFilter(this);
    }

    std::array<std::vector<InputFilter *>, 3> steps_;
};

} // namespace

void addInputFilter(InputStep step, InputFilter &filter)
{
    InputRoute::instance().add(step, filter);
}

void removeInputFilter(InputStep step, InputFilter &filter)
{
    if (InputRoute *route = InputRoute::current())
        route->remove(step, filter);
}

} // namespace tarvello::forms
