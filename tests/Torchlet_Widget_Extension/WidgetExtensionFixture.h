/*
 * Gives each widget-extension test a TestProcess on the extension's bundle; since members are
 * built before the constructor body, the process exists when main runs once with a one-entry argv,
 * which must return 0. Tests can then change the OS version, build configurations and entries with
 * the static helpers, and turn a view into description lines that has and count search by
 * substring.
 */
#pragma once
#include "TestProcess.h"

#include "Torchlet_WidgetEntryView.h"
#include "WidgetExtensionMain.h"

#include "IntentTypes/ConfigurationIntent.h"

#include "widgets/AssetCatalog.h"
#include "widgets/Environment.h"
#include "widgets/TreeDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// The widget extension's process, started as the device starts it, on a system version a test may change.
struct WidgetExtensionTest : ::testing::Test {
    static inline const std::filesystem::path kBundle =
        std::filesystem::path(TORCHLET_BUNDLE_ROOT) / "Torchlet_Widget_Extension.bundle";

    TestProcess process{kBundle};

    WidgetExtensionTest() {
        char name[] = "Torchlet_Widget_Extension";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(torchlet_widget_extension::main(1, argv), 0);
    }

    // Only the profile's version string changes, so it affects what is drawn after the call: a
    // test can render, switch systems and render the same view again.
    void runSystem(const char* version) { process.profile.osVersion = version; }

    // A configuration as the editor stores it: launch modes by identifier (nothing: a mode without one).
    using Identifiers = std::vector<std::optional<std::string>>;
    static std::shared_ptr<shared::ConfigurationIntent> configuration(std::optional<Identifiers> ids = std::nullopt,
                                                                      std::int64_t background = 0,
                                                                      std::optional<bool> simpleLook = std::nullopt) {
        auto c = std::make_shared<shared::ConfigurationIntent>();
        // The raw value is dereferenced without a check, so callers must pass one that
        // fromRawValue accepts; 0 is the default.
        c->setBackgroundColor(*shared::BackgroundColors::fromRawValue(background));
        // Left unset when not given, so the intent keeps its own simple-look value.
        if (simpleLook) c->setSimpleLook(std::make_shared<const foundation::Value>(*simpleLook));
        // With no ids the launch modes are not set at all, which differs from setting an empty
        // list.
        if (ids) {
            shared::ConfigurationIntent::LaunchModes modes;
            // A missing identifier still makes a mode, with "?" as its second argument; for
            // example, {nullopt} gives one mode with no identifier.
            for (const auto& id : *ids) modes.push_back(std::make_shared<shared::LaunchMode>(id, id.value_or("?"), std::nullopt));
            c->setLaunchModes(modes);
        }
        return c;
    }

    static torchlet_widget_extension::SimpleEntry entry(
        std::shared_ptr<shared::ConfigurationIntent> c,
        torchlet_widget_extension::BackgroundColor background = torchlet_widget_extension::BackgroundColor::system) {
        return {0, std::move(c), background};
    }

    // A view's content built in the family and appearance, as stable text.
    template <class V>
    static std::vector<std::string> tree(const V& view, widgets::WidgetFamily family,
                                         widgets::ColorScheme scheme = widgets::ColorScheme::light) {
        const widgets::EnvironmentValues environment{family, scheme};
        // The scope has to be alive while describeTree runs, because the view reads the family and
        // scheme during that call.
        const widgets::EnvironmentScope scope(environment);
        return widgets::describeTree(widgets::View(view));
    }

    static bool has(const std::vector<std::string>& lines, const std::string& text) {
        // Matches substrings, so "Text" also hits a line holding "TextLeaf".
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; });
    }
    static std::size_t count(const std::vector<std::string>& lines, const std::string& text) {
        // A line counts once however often the text occurs in it.
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; }));
    }
};
