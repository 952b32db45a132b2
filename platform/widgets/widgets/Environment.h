#pragma once
#include "widgets/Family.h"

namespace widgets {

// What the framework tells the views it builds: where the widget is placed and in which appearance.
struct EnvironmentValues {
    WidgetFamily widgetFamily = WidgetFamily::systemSmall;
    ColorScheme colorScheme = ColorScheme::light;
};

// The values of the build under way on this thread; the defaults outside one.
const EnvironmentValues& currentEnvironment();

// The host builds a view's content inside one of these.
class EnvironmentScope {
public:
    explicit EnvironmentScope(const EnvironmentValues& values);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const EnvironmentValues* previous_;
};

// A view's reading of one environment value: a field that holds no value of its own and answers with the
// build's value each time it is read.
template <class T>
class Environment {
public:
    explicit Environment(T EnvironmentValues::*key) : key_(key) {}
    T wrappedValue() const { return currentEnvironment().*key_; }

private:
    T EnvironmentValues::*key_;
};

// The running system's version is at least major.minor (what an availability test asks).
bool systemAtLeast(int major, int minor = 0);

}  // namespace widgets
