/*
 * Checks that the layout engine places stacks, frames, padding, overlays and container backgrounds
 * where expected, and that the text engine shrinks, wraps and cuts labels. The fixture builds a
 * test process, an asset catalogue over its folder and a layout engine over that catalogue, in
 * that member order, since each is built from the one before. `place` lays a view out from the
 * origin in the offered size and returns the placed tree, whose `parts` follow the view's
 * children.
 */
#include "TestProcess.h"

#include "widgets/Layout.h"
#include "widgets/TextEngine.h"

#include <gtest/gtest.h>

using namespace widgets;

namespace {

// A process with an empty asset catalogue.
struct LayoutTest : ::testing::Test {
    TestProcess process;
    AssetCatalog catalog{process.folder.path};
    LayoutEngine engine{catalog};

    // Always places at the origin, so every expected frame below is measured from (0, 0).
    Placed place(const View& view, double width, double height) { return engine.place(view, {0, 0}, {width, height}); }
};

TEST_F(LayoutTest, aStackSharesItsRoomAmongFlexibleChildrenAfterTheFixedOnesChose) {
    // Width 332 minus two gaps of 16 and the fixed 40 leaves 260, which the circle and the
    // flexible rectangle split as 130 each; x then runs 0, 130 + 16 = 146, 146 + 130 + 16 = 292.
    auto row = place(HStack(VerticalAlignment::center, 16,
                            {Circle().fill(Color::black()), Rectangle().fill(Color::white()).frame({.maxWidth = infinity}),
                             Rectangle().fill(Color::black()).frame({.width = 40, .height = 20})}),
                     332, 138);
    ASSERT_EQ(row.parts.size(), 3u);
    EXPECT_EQ(row.frame, ui::Rect(0, 0, 332, 138));
    EXPECT_EQ(row.parts[0].frame, ui::Rect(0, 0, 130, 138));
    EXPECT_EQ(row.parts[1].frame, ui::Rect(146, 0, 130, 138));
    // The fixed rectangle's y is (138 - 20) / 2 = 59.
    EXPECT_EQ(row.parts[2].frame, ui::Rect(292, 59, 40, 20)) << "centred across the row";
}

TEST_F(LayoutTest, framesPaddingAndLayersAlignTheirContent) {
    auto z = place(ZStack(Alignment::bottomLeading,
                          {Rectangle().fill(Color::white()), Circle().fill(Color::black()).frame({.width = 38, .height = 38})}),
                   100, 80);
    // Bottom-leading in 100 by 80 puts the 38 by 38 circle at x 0 and y 80 - 38 = 42.
    EXPECT_EQ(z.parts[1].frame, ui::Rect(0, 42, 38, 38));

    auto padded = place(Rectangle().fill(Color::white()).padding(EdgeSet::all, 20), 364, 170);
    // 20 taken from each edge leaves 364 - 40 = 324 by 170 - 40 = 130.
    EXPECT_EQ(padded.parts[0].frame, ui::Rect(20, 20, 324, 130));

    auto column = place(VStack(HorizontalAlignment::leading, 20,
                               {Rectangle().fill(Color::white()).frame({.width = 30, .height = 10}),
                                Rectangle().fill(Color::white()).frame({.width = 50, .height = 10})})
                            .frame({.maxWidth = infinity, .alignment = Alignment::leading}),
                        200, 100);
    // The stack is 10 + 20 + 10 = 40 high and as wide as its widest child, 50; the infinite max
    // width stretches only the outer frame.
    EXPECT_EQ(column.frame, ui::Rect(0, 0, 200, 40)) << "it grows across only";
    const auto& stack = column.parts[0];
    EXPECT_EQ(stack.frame, ui::Rect(0, 0, 50, 40));
    EXPECT_EQ(stack.parts[0].frame, ui::Rect(0, 0, 30, 10));
    // The second child starts below the first's 10 and the spacing of 20.
    EXPECT_EQ(stack.parts[1].frame, ui::Rect(0, 30, 50, 10));

    // An overlay is offered its view's size; a container background takes no room.
    auto layered = place(Circle()
                             .fill(Color::white())
                             .overlay(Alignment::topLeading, Rectangle().fill(Color::black()).frame({.width = 5, .height = 5}))
                             .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center, Color::black()),
                         60, 40);
    const auto& overlay = layered.parts[0];
    ASSERT_EQ(overlay.parts.size(), 2u);
    EXPECT_EQ(overlay.parts[1].frame, ui::Rect(0, 0, 5, 5));
    // Only the overlay is a part, so the container background adds no sibling.
    EXPECT_EQ(layered.parts.size(), 1u);
}

TEST_F(LayoutTest, aLongTextShrinksToItsMinimumScaleAndTakesAtMostItsLinesBeforeItIsCut) {
    // This local engine is the thread's text engine, not the fixture's layout engine.
    auto& engine = TextEngine::forThisThread();
    const TextAttributes label{TextStyle::subheadline, 0.5, true, 2};
    const auto fits = engine.fit("SOS", label, 110, std::nullopt);
    EXPECT_EQ(fits.scale, 1);
    EXPECT_FALSE(fits.truncated);
    EXPECT_LE(fits.size.width, 110);

    const auto wraps = engine.fit("Color-changing Lamp", label, 110, std::nullopt);
    EXPECT_EQ(wraps.scale, 1) << "two lines at full size";
    EXPECT_GT(wraps.size.height, fits.size.height * 1.5);

    const auto shrinks = engine.fit("Extraordinarilylongmodename", label, 110, std::nullopt);
    EXPECT_LT(shrinks.scale, 1);
    EXPECT_GE(shrinks.scale, 0.5);
    EXPECT_FALSE(shrinks.truncated);
    EXPECT_LE(shrinks.size.width, 110);

    const auto cut = engine.fit("Several very long words that cannot fit into two short lines at all", label, 110, std::nullopt);
    EXPECT_TRUE(cut.truncated);
    // The cut text ends at 0.5, the lowest scale the shrinking case may reach.
    EXPECT_EQ(cut.scale, 0.5);
    EXPECT_LE(cut.size.width, 110);
    EXPECT_LE(cut.size.height, wraps.size.height);
}

}  // namespace
