#include "engine/graphics/list/draw_list.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Mevo {
namespace {

/// What a list holds, bit for bit, so that two lists can be compared.
std::vector<std::uint64_t> Contents(const DrawList& list) {
    std::vector<std::uint64_t> words;
    const auto add = [&words](const auto& value) {
        std::array<std::uint32_t, sizeof value / 4> parts;
        std::memcpy(parts.data(), &value, sizeof value);
        words.insert(words.end(), parts.begin(), parts.end());
    };
    for (const DrawList::ScreenVertex& vertex : list.Vertices()) {
        add(vertex.position);
        add(vertex.color);
        add(vertex.uv);
    }
    words.insert(words.end(), list.Indices().begin(), list.Indices().end());
    for (const DrawList::Item& item : list.Items()) {
        add(std::array{item.batch, item.firstIndex, item.indexCount, item.offset.x, item.offset.y, item.bounds.x,
                       item.bounds.y, item.bounds.width, item.bounds.height, item.mesh});
        add(item.hash);
        for (std::size_t triangle = 0; item.mesh >= 0 && 3 * triangle < std::size_t(item.indexCount); ++triangle) {
            const DrawList::Item one = list.Triangle(item, triangle);
            add(std::array{one.firstIndex, one.bounds.x, one.bounds.y, one.bounds.width, one.bounds.height});
            add(one.hash);
        }
    }
    for (const DrawList::Batch& batch : list.Batches()) {
        add(std::array{batch.firstVertex, batch.vertexCount, batch.firstIndex, batch.indexCount,
                       int{batch.paint.opaque}, batch.clip ? batch.clip->x : -1, batch.clip ? batch.clip->width : -1});
    }
    return words;
}

TEST(DrawList, TrianglesKeptFromTheLastFrameComeOutAsIfWorkedOutAnew) {
    struct Scene {
        std::vector<Vertex> fan{{{0, 0}, {0, 0}, {1, 0, 0, 1}},
                                {{40.25f, 0}, {1, 0}, {0, 1, 0, 1}},
                                {{40.25f, 30}, {1, 1}, {0, 0, 1, 1}},
                                {{0, 30}, {0, 1}, {1, 1, 1, 0.5f}}};
        std::vector<int> indices{0, 1, 2, 0, 2, 3};
        Affine view{{2, 0}, {0, 2}, {0, 0}};
        Vec2i offset{};
        Color tint{1, 1, 1, 1};
        float opacity = 1;
        std::optional<Rect> clip;
        bool twice = false;
        /// Of a quad drawn before them.
        std::optional<Color> before;
    };
    // As they stand, or as a mesh that is made anew only when they change.
    Mesh mesh;
    const auto draw = [&mesh](DrawList& list, const Scene& scene, bool asMesh) {
        list.Reset({200, 100});
        list.SetView(scene.view, scene.offset);
        list.SetOpacity(scene.opacity);
        if (scene.clip) list.PushClip(*scene.clip);
        if (scene.before) list.AddRect({{0, 0}, {10, 10}}, Affine(), *scene.before);
        for (const Affine& toWorld : {Affine(), Affine{{1, 0}, {0, 1}, {5, 5}}}) {
            if (asMesh) {
                list.AddTriangles({}, mesh, toWorld, scene.tint);
            } else {
                list.AddTriangles({}, scene.fan, scene.indices, toWorld, scene.tint);
            }
            if (!scene.twice) break;
        }
        if (scene.clip) list.PopClip();
    };
    // Each frame changes one thing of the one before.
    using Change = std::function<void(Scene&)>;
    const std::vector<std::pair<std::string, Change>> frames{
        {"the first", [](Scene&) {}},
        {"the same again", [](Scene&) {}},
        {"moved by whole pixels",
         [](Scene& s) {
             s.offset = {7, -3};
         }},
        {"a corner moved", [](Scene& s) { s.fan[2].position.x += 0.5f; }},
        {"a corner recoloured", [](Scene& s) { s.fan[1].color.a = 0.75f; }},
        {"other triangles", [](Scene& s) { s.indices = {0, 1, 3, 1, 2, 3}; }},
        {"zoomed",
         [](Scene& s) {
             s.view = {{1.5f, 0}, {0, 1.5f}, {0, 0}};
         }},
        {"tinted",
         [](Scene& s) {
             s.tint = {1, 0.5f, 0.5f, 1};
         }},
        {"faded", [](Scene& s) { s.opacity = 0.5f; }},
        {"clipped",
         [](Scene& s) {
             s.clip = Rect{{10, 10}, {50, 40}};
         }},
        {"clipped elsewhere",
         [](Scene& s) {
             s.clip = Rect{{12, 10}, {50, 40}};
         }},
        {"clipped and moved",
         [](Scene& s) {
             s.offset = {3, 4};
         }},
        {"a zero of the other sign", [](Scene& s) { s.fan[0].position.x = -0.0f; }},
        {"drawn twice", [](Scene& s) { s.twice = true; }},
        {"drawn once again", [](Scene& s) { s.twice = false; }},
        {"an opaque quad before them",
         [](Scene& s) {
             s.opacity = 1;
             s.before = Color{0, 0, 1, 1};
         }},
        {"a see-through one, in their batch",
         [](Scene& s) {
             s.before = Color{0, 0, 1, 0.5f};
         }},
        {"none before them again", [](Scene& s) { s.before.reset(); }},
    };
    DrawList kept;
    DrawList keptMesh;
    Scene scene;
    for (const auto& [name, change] : frames) {
        change(scene);
        // Bit for bit, as the list compares them.
        if (mesh.Vertices().size() != scene.fan.size() || mesh.Indices() != scene.indices ||
            std::memcmp(mesh.Vertices().data(), scene.fan.data(), scene.fan.size() * sizeof(Vertex)) != 0) {
            mesh = Mesh(scene.fan, scene.indices);
        }
        DrawList fresh;
        draw(fresh, scene, false);
        draw(kept, scene, false);
        draw(keptMesh, scene, true);
        EXPECT_EQ(Contents(kept), Contents(fresh)) << name;
        EXPECT_EQ(Contents(keptMesh), Contents(fresh)) << name << ", as a mesh";
    }
}

TEST(DrawList, ARecordingAddedAtANewOffsetIsWhatPlacingItThereAnewGives) {
    // Two quads and a fan of triangles, one of them clipped or not. The first quad's left edge lies just short of a
    // whole pixel: placed at an offset of 200 it rounds up to one, at an offset of 110 it does not, so that its
    // vertices and bounds moved from one offset to the other come out otherwise than placed anew.
    const std::vector<Vertex> fan{{{60, 10}, {0, 0}, {1, 0, 0, 1}},
                                  {{90.3f, 12}, {1, 0}, {0, 1, 0, 1}},
                                  {{75.1f, 40.7f}, {1, 1}, {0, 0, 1, 0.5f}}};
    const std::vector<int> indices{0, 1, 2};
    const auto draw = [&](DrawList& list, bool clipped) {
        list.AddRect({{0.999994278f, 20.5f}, {30.25f, 40.5f}}, Affine(), {1, 0.5f, 0, 1});
        if (clipped) list.PushClip({{20.5f, 15.25f}, {80.5f, 35.75f}});
        list.AddTriangles({}, fan, indices, Affine());
        list.AddRect({{40.7f, 2.3f}, {50.1f, 9.9f}}, Affine(), {0, 0.5f, 1, 0.75f});
        if (clipped) list.PopClip();
    };
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "unclipped");
        DrawList kept;
        RecordedQuads recorded;
        int added = 0;
        for (const Vec2i offset : {Vec2i(200, -3), Vec2i(200, -3), Vec2i(110, 7), Vec2i(110, 7), Vec2i(-17, 130),
                                   Vec2i(254, 0), Vec2i(200, -3)}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset.x << ", " << offset.y);
            kept.Reset({400, 300});
            kept.SetView(Affine(), offset);
            if (kept.AddRecorded(recorded)) {
                ++added;
            } else {
                const DrawList::Mark from = kept.BeginRecording();
                draw(kept, clipped);
                kept.EndRecording(from, recorded);
            }
            DrawList fresh;
            fresh.Reset({400, 300});
            fresh.SetView(Affine(), offset);
            draw(fresh, clipped);
            EXPECT_EQ(Contents(kept), Contents(fresh));
        }
        // Unclipped, it is added again wherever it goes; clipped, only where it stays.
        EXPECT_EQ(added, clipped ? 2 : 6);
    }
}

TEST(DrawList, AMeshThatOtherCallsComeBeforeOrLeaveIsHandedOnAsItWasPlaced) {
    // Tiles of ground, each a mesh of its own, and a quad of open sea given as it stands. -1 draws the sea.
    std::vector<Mesh> tiles;
    for (int tile = 0; tile < 6; ++tile) {
        const float x = 30.0f * float(tile) + 0.25f;
        tiles.emplace_back(std::vector<Vertex>{{{x, 10}, {0, 0}, {1, 1, 1, 1}},
                                               {{x + 28, 10}, {1, 0}, {1, 0.5f, 1, 1}},
                                               {{x + 14, 40.5f}, {0.5f, 1}, {1, 1, 0, 1}}},
                           std::vector<int>{0, 1, 2});
    }
    const std::vector<Vertex> sea{
        {{0, 0}, {0, 0}, {0, 0, 1, 1}}, {{200, 0}, {1, 0}, {0, 0, 1, 1}}, {{0, 8}, {0, 1}, {0, 0, 1, 1}}};
    struct Frame {
        std::string name;
        std::vector<int> calls;
        Vec2i offset{};
        float zoom = 1;
    };
    const std::vector<Frame> frames{
        {"the first", {0, 1, 2, 3}},
        {"panned", {0, 1, 2, 3}, {-10, 4}},
        {"a tile comes before them", {4, 0, 1, 2, 3}, {-20, 8}},
        {"another comes before that one", {5, 4, 0, 1, 2, 3}, {-25, 10}},
        {"it leaves again", {0, 1, 2, 3}, {-30, 12}},
        {"the other way round", {3, 2, 1, 0}, {-30, 12}},
        {"the sea among them", {0, -1, 1, -1, 2}, {-40, 16}},
        {"one drawn twice, after one that came", {5, 0, 1, 1, 2}, {-40, 16}},
        {"zoomed", {0, 1, 2}, {}, 1.5f},
        {"zoomed, the other way round", {2, 1, 0}, {}, 1.5f},
    };
    const auto draw = [&](DrawList& list, const Frame& frame) {
        list.Reset({400, 300});
        list.SetView(Affine{{frame.zoom, 0}, {0, frame.zoom}, {0, 0}}, frame.offset);
        for (const int call : frame.calls) {
            if (call < 0) {
                list.AddTriangles({}, sea, std::vector<int>{0, 1, 2}, Affine());
            } else {
                list.AddTriangles({}, tiles[std::size_t(call)], Affine());
            }
        }
    };
    // What each tile's triangles were placed as in the last frame, held so that a tile placed anew gets new ones.
    std::map<int, std::shared_ptr<const MeshItems>> placed;
    float lastZoom = 0;
    DrawList kept;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        draw(kept, frame);
        DrawList fresh;
        draw(fresh, frame);
        EXPECT_EQ(Contents(kept), Contents(fresh));
        std::map<int, std::shared_ptr<const MeshItems>> now;
        for (std::size_t at = 0; at < frame.calls.size(); ++at) {
            const int tile = frame.calls[at];
            // Drawn twice, it is placed the second time in a place of its own.
            if (tile < 0 || now.contains(tile)) continue;
            const std::shared_ptr<const MeshItems>& items = kept.Meshes()[std::size_t(kept.Items()[at].mesh)];
            // Through the same view, a tile of the last frame is not worked out again, wherever it now stands.
            if (placed.contains(tile) && frame.zoom == lastZoom) {
                EXPECT_EQ(items, placed[tile]) << "tile " << tile;
            } else {
                EXPECT_NE(items, placed[tile]) << "tile " << tile;
            }
            now[tile] = items;
        }
        placed = std::move(now);
        lastZoom = frame.zoom;
    }
}

TEST(DrawList, TrianglesLeftUndrawnInAFrameAreWrittenAgainWhereTheyComeBack) {
    // Three tiles, and a recorded piece of one more: a frame that hands the piece on passes over its calls' places,
    // where a tile that stood there and was not drawn may then be kept with the place it was written at last.
    const auto tile = [](float x) {
        return Mesh(
            {{{x, 10}, {0, 0}, {1, 1, 1, 1}}, {{x + 20, 10}, {1, 0}, {1, 0, 1, 1}}, {{x, 30}, {0, 1}, {0, 1, 1, 1}}},
            {0, 1, 2});
    };
    const Mesh x = tile(0);
    const Mesh s = tile(30.5f);
    const Mesh t = tile(60.25f);
    const Mesh inPiece = tile(90);
    RecordedQuads piece;
    // The piece is drawn as nullptr. In the second frame the first tile is drawn nowhere, and the third written where
    // it stood; in the third it comes back there.
    const std::vector<std::vector<const Mesh*>> frames{
        {&x, nullptr, &s}, {&x, nullptr, &s}, {&s, &t, nullptr}, {&x, nullptr}, {&x, nullptr}};
    DrawList kept;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const auto& calls = frames[frame];
        const auto list = [&](DrawList& into) {
            into.Reset({200, 100});
            for (const Mesh* call : calls) {
                if (call != nullptr) {
                    into.AddTriangles({}, *call, Affine());
                } else if (&into != &kept || !into.AddRecorded(piece)) {
                    const DrawList::Mark from = into.BeginRecording();
                    into.AddTriangles({}, inPiece, Affine());
                    if (&into == &kept) into.EndRecording(from, piece);
                }
            }
        };
        list(kept);
        DrawList fresh;
        list(fresh);
        EXPECT_EQ(Contents(kept), Contents(fresh));
    }
}

} // namespace
} // namespace Mevo
