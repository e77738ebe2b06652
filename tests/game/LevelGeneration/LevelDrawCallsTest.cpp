// A generated level's view on the null backend: repeated meshes share instanced draws, the
// soldiers' moving parts as well as the scenery, so a frame stays within 100 draw calls from
// the first frame on.
#include <gtest/gtest.h>

#include "GameplaySceneFixture.h"
#include "engine/core/Application.h"
#include "engine/render/Renderer.h"

TEST_F(GameplaySceneFixture, ALevelsViewTakesAtMostAHundredDrawCalls) {
    Engine::Application::SetScreenSize(1280, 720);
    auto& renderer = Engine::World::Current().System<Engine::Renderer>();
    for (const int level : {1, 5, 20}) {
        Generate(level);
        // The first frame (nothing has been still long yet), then after one, three and six seconds.
        for (int frame = 0; frame <= 360; ++frame) {
            Engine::World::Current().Step(1.0f / 60);
            if (frame != 0 && frame != 60 && frame != 180 && frame != 360) continue;
            const Engine::RenderCounters c = renderer.Counters();
            EXPECT_LE(c.drawCalls, 100) << "level " << level << ", frame " << frame;
            EXPECT_GT(c.drawCalls, 0) << "level " << level << ", frame " << frame;
            // Instancing keeps every piece: the same triangles as one draw per piece.
            renderer.batching = false;
            Engine::World::Current().Step(0);
            const Engine::RenderCounters alone = renderer.Counters();
            renderer.batching = true;
            EXPECT_LT(c.drawCalls, alone.drawCalls) << "level " << level << ": the view repeats its meshes";
            EXPECT_EQ(c.triangles, alone.triangles) << "level " << level << ", frame " << frame;
            EXPECT_EQ(c.vertices, alone.vertices) << "level " << level << ", frame " << frame;
            // Pieces differing only in colour share a draw, so batching can spare set-passes too.
            EXPECT_LE(c.setPassCalls, alone.setPassCalls) << "level " << level << ", frame " << frame;
        }
    }
}
