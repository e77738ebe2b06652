// End to end: the executable starts, runs a few frames offscreen and writes its last frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/app/RunBrakmor.h"

namespace {
namespace fs = std::filesystem;

class AppScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brakmor-app-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs brakmor offscreen; returns its exit code.
    static int Run(std::vector<std::string> args) { return Brakmor::Tests::RunBrakmor(std::move(args)).exitCode; }

    struct Picture {
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
        // Mean brightness (0-255) of a rectangle given in fractions of the picture, top-left origin.
        double Brightness(double x0, double y0, double x1, double y1) const {
            double sum = 0;
            int n = 0;
            for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
                for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n) {
                    const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                    sum += (p[0] + p[1] + p[2]) / 3.0;
                }
            return n ? sum / n : 0;
        }
    };

    Picture Load(const fs::path& file) {
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
        if (data) {
            p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
            stbi_image_free(data);
        }
        return p;
    }

    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
};
}  // namespace

// A fresh player meets the consent question of the ads first: it lies above every screen.
TEST_F(AppScreenshotTest, FirstStartAsksForConsentAboveEverything) {
    const fs::path shot = dir / "consent.png";
    ASSERT_EQ(Run({"--data-dir", (dir / "data").string(), "--frames", "40", "--fixed-dt", "0.02", "--screenshot",
                   shot.string()}),
              0);
    const Picture p = Load(shot);
    ASSERT_GT(p.width, 0) << "no picture written";
    // A light page from edge to edge, its question and answers darker on it.
    EXPECT_GT(p.Brightness(0.0, 0.0, 0.1, 1.0), 200);
    EXPECT_GT(p.Brightness(0.9, 0.0, 1.0, 1.0), 200);
    EXPECT_LT(p.Brightness(0.25, 0.2, 0.75, 0.8), p.Brightness(0.0, 0.0, 0.1, 1.0) - 5);
}

TEST_F(AppScreenshotTest, FirstStartDrawsTheTermsScreenOverADarkBackground) {
    const fs::path shot = dir / "terms.png";
    // The consent question was answered on an earlier start (the preferences keep the answer).
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "preferences.json") << R"({"ads_consent_obtained": 1})";
    ASSERT_EQ(Run({"--data-dir", (dir / "data").string(), "--frames", "40", "--fixed-dt", "0.02", "--screenshot",
                   shot.string()}),
              0);
    const Picture p = Load(shot);
    ASSERT_GT(p.width, 0) << "no picture written";
    // The window with its title bar and buttons is lighter than the darkened border around it.
    const double border = p.Brightness(0.0, 0.0, 0.1, 1.0);
    const double window = p.Brightness(0.25, 0.15, 0.75, 0.85);
    EXPECT_GT(window, border + 10);
    // Text and boxes make the window's middle uneven.
    EXPECT_NE(p.Brightness(0.25, 0.25, 0.5, 0.4), p.Brightness(0.5, 0.4, 0.75, 0.55));
    EXPECT_TRUE(fs::exists(dir / "data" / "game.dat"));
}

TEST_F(AppScreenshotTest, ALevelLooksTheSameOnEveryRun) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        const fs::path shot = dir / ("level" + std::to_string(run) + ".png");
        ASSERT_EQ(Run({"--data-dir", (dir / "data").string(), "--level", "2", "--frames", "5", "--fixed-dt", "0.016",
                       "--screenshot", shot.string()}),
                  0);
        const std::string bytes = Bytes(shot);
        ASSERT_FALSE(bytes.empty());
        if (run == 0)
            first = bytes;
        else
            EXPECT_EQ(bytes, first) << "the same level number gives the same picture";
    }
    const Picture p = Load(dir / "level0.png");
    // Scenery of several colours stands on the ground: the picture is not one flat colour.
    EXPECT_NE(p.Brightness(0.0, 0.3, 0.5, 0.7), p.Brightness(0.5, 0.3, 1.0, 0.7));
}

TEST_F(AppScreenshotTest, BadOptionsAndContentExitWithAnError) {
    EXPECT_EQ(Run({"--frames", "many"}), 2);
    EXPECT_EQ(Run({"--headless", "--data-dir", (dir / "data").string(), "--scene", "NoSuchScene", "--frames", "1"}), 1);
    EXPECT_EQ(Run({"--headless", "--data-dir", (dir / "data").string(), "--frames", "3"}), 0);
}
