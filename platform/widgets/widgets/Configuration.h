#pragma once
#include "widgets/Timeline.h"
#include "widgets/View.h"

#include "intents/Intent.h"

#include "appintents/AppIntent.h"
#include "appintents/LocalizedStringResource.h"

#include "foundation/Failure.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace widgets {

// A timeline entry as the host handles it, without knowing its type.
struct AnyEntry {
    foundation::Nanos date = 0;
    std::optional<TimelineEntryRelevance> relevance;
    std::shared_ptr<const void> value;
};

struct AnyTimeline {
    std::vector<AnyEntry> entries;
    TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd();
};

// A widget the user configures with an intent: its kind, the intent class of its configuration, its provider,
// the content it shows for each entry, and what the gallery shows of it.
class IntentConfiguration {
public:
    // `content` makes the view of one entry.
    template <class Provider, class Content>
    static IntentConfiguration make(std::string kind, Provider provider, Content content);

    IntentConfiguration configurationDisplayName(std::string text) const;
    IntentConfiguration description(std::string text) const;
    IntentConfiguration supportedFamilies(std::vector<WidgetFamily> families) const;

    const std::string& kind() const { return kind_; }
    const std::string& intentClass() const { return intentClass_; }
    const std::string& displayName() const { return displayName_; }
    const std::string& descriptionText() const { return description_; }
    // The framework's default when none are named: the home-screen families.
    const std::vector<WidgetFamily>& families() const { return families_; }

    // The host's requests. A configuration of another intent class, or a provider that does not answer before
    // it returns, is refused with the reason.
    AnyEntry placeholder(const TimelineProviderContext& context) const { return model_->placeholder(context); }
    [[nodiscard]] foundation::Expected<AnyEntry> snapshot(std::shared_ptr<intents::Intent> configuration,
                                                          const TimelineProviderContext& context) const;
    [[nodiscard]] foundation::Expected<AnyTimeline> timeline(std::shared_ptr<intents::Intent> configuration,
                                                             const TimelineProviderContext& context) const;
    // Built with the environment of the build under way.
    View content(const AnyEntry& entry) const { return model_->content(entry); }

private:
    struct Model {
        virtual ~Model() = default;
        virtual AnyEntry placeholder(const TimelineProviderContext& context) const = 0;
        virtual std::optional<AnyEntry> snapshot(const std::shared_ptr<intents::Intent>& configuration,
                                                 const TimelineProviderContext& context) const = 0;
        virtual std::optional<AnyTimeline> timeline(const std::shared_ptr<intents::Intent>& configuration,
                                                    const TimelineProviderContext& context) const = 0;
        virtual View content(const AnyEntry& entry) const = 0;
    };
    template <class Provider, class Content>
    struct ModelOf;

    std::string kind_;
    std::string intentClass_;
    std::string displayName_;
    std::string description_;
    std::vector<WidgetFamily> families_{WidgetFamily::systemSmall, WidgetFamily::systemMedium};
    std::shared_ptr<const Model> model_;
};

// A label with a title and an image of the asset catalogue.
struct Label {
    std::string title;
    std::string imageName;
};

// A control's button: it runs its app intent when tapped. Its action label is the framework's default.
struct ControlWidgetButton {
    std::shared_ptr<appintents::AppIntent> action;
    Label label;
};

// A control that needs no configuration (system 18 and later).
class StaticControlConfiguration {
public:
    StaticControlConfiguration(std::string kind, ControlWidgetButton content);
    StaticControlConfiguration displayName(appintents::LocalizedStringResource text) const;
    StaticControlConfiguration description(appintents::LocalizedStringResource text) const;

    const std::string& kind() const { return kind_; }
    const ControlWidgetButton& content() const { return content_; }
    const std::optional<appintents::LocalizedStringResource>& displayNameResource() const { return displayName_; }
    const std::optional<appintents::LocalizedStringResource>& descriptionResource() const { return description_; }

private:
    std::string kind_;
    ControlWidgetButton content_;
    std::optional<appintents::LocalizedStringResource> displayName_;
    std::optional<appintents::LocalizedStringResource> description_;
};

template <class Provider, class Content>
struct IntentConfiguration::ModelOf final : Model {
    using Entry = typename Provider::Entry;
    using Intent = typename Provider::Intent;

    Provider provider;
    Content makeContent;

    ModelOf(Provider p, Content c) : provider(std::move(p)), makeContent(std::move(c)) {}

    static AnyEntry erase(Entry entry) {
        const foundation::Nanos date = entry.date;
        auto relevance = relevanceOf(entry);
        return {date, relevance, std::make_shared<const Entry>(std::move(entry))};
    }

    AnyEntry placeholder(const TimelineProviderContext& context) const override { return erase(provider.placeholder(context)); }

    std::optional<AnyEntry> snapshot(const std::shared_ptr<intents::Intent>& configuration,
                                     const TimelineProviderContext& context) const override {
        std::optional<AnyEntry> answer;
        provider.getSnapshot(std::static_pointer_cast<Intent>(configuration), context,
                             [&](Entry entry) { answer = erase(std::move(entry)); });
        return answer;
    }

    std::optional<AnyTimeline> timeline(const std::shared_ptr<intents::Intent>& configuration,
                                        const TimelineProviderContext& context) const override {
        std::optional<AnyTimeline> answer;
        provider.getTimeline(std::static_pointer_cast<Intent>(configuration), context, [&](Timeline<Entry> t) {
            AnyTimeline any{{}, t.policy};
            any.entries.reserve(t.entries.size());
            for (auto& e : t.entries) any.entries.push_back(erase(std::move(e)));
            answer = std::move(any);
        });
        return answer;
    }

    View content(const AnyEntry& entry) const override { return makeContent(*static_cast<const Entry*>(entry.value.get())); }
};

template <class Provider, class Content>
IntentConfiguration IntentConfiguration::make(std::string kind, Provider provider, Content content) {
    IntentConfiguration c;
    c.kind_ = std::move(kind);
    c.intentClass_ = Provider::Intent::description().intentClass;
    c.model_ = std::make_shared<const ModelOf<Provider, Content>>(std::move(provider), std::move(content));
    return c;
}

}  // namespace widgets
