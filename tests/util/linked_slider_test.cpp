// The linked slider's text for a position: the format applied to the scaled position and the
// suffix, or the special text at the special position.
#include "util/linked_slider.h"

#include <gtest/gtest.h>

#include <string>

TEST(LinkedSlider, APositionIsShownScaledAndFormatted) {
    OLinkedSlider slider;
    EXPECT_EQ(std::string(slider.FormatPosition(100).GetString()), "100.000000") << "the default format";
    slider.SetFormat("%.0f");
    EXPECT_EQ(std::string(slider.FormatPosition(155).GetString()), "155");
    EXPECT_EQ(std::string(slider.FormatPosition(-5).GetString()), "-5");
    slider.SetFormat("%.1f%s");
    slider.SetScale(0.5);
    slider.SetSuffix(" %");
    EXPECT_EQ(std::string(slider.FormatPosition(3).GetString()), "1.5 %");
    slider.SetSpecial(0, "Auto");
    EXPECT_EQ(std::string(slider.FormatPosition(0).GetString()), "Auto");
    EXPECT_EQ(std::string(slider.FormatPosition(1).GetString()), "0.5 %");
}
