/*
 * Exercises singleton components, asset collections and the object pool on live scene objects, and
 * reads back the log for their exact messages. Adding a singleton or a collection to an object
 * makes it the instance, and the tests then reach it through Instance().
 */
#include "core/components/asset_collection.h"
#include "core/components/object_pool.h"

#include "engine/support/engine_test.h"

namespace Mevo {
namespace {

using Texts = std::vector<std::string>;
using CoreComponents = EngineTest;

enum class Weather { Sun, Rain };

std::string_view ToString(Weather weather) {
    return weather == Weather::Sun ? "Sun" : "Rain";
}

struct Manager : SingletonComponent<Manager> {};

struct Props : ListAssetCollection<SceneObject*, Props> {
    using ListAssetCollection::ListAssetCollection;
};

struct Icons : DictionaryAssetCollection<Weather, int, Icons> {
    Icons() : DictionaryAssetCollection({{Weather::Rain, 1}, {Weather::Rain, 2}}) {}
};

TEST_F(CoreComponents, TheLastSingletonCreatedIsTheInstanceUntilAnyIsDestroyed) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(TakeLog(LogLevel::Warning), Texts{"Make sure there is one instance of Manager in the current scene."});
    auto& first = SceneObject::Create("First").Add<Manager>();
    auto& second = SceneObject::Create("Second").Add<Manager>();
    EXPECT_EQ(Manager::Instance(), &second);
    // Destroying first clears the instance although second was the current one and has not been
    // destroyed.
    first.Object().Destroy();
    Step();
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(TakeProblems(), Texts{"Please do not call Manager in OnCreated()"});
}

TEST_F(CoreComponents, CollectionsReportAndSkipNullsAndRepeats) {
    SceneObject& tree = SceneObject::Create("tree");
    // Two nulls give one report; of the two objects named tree the first is kept. Lookup minds
    // case, so Tree finds nothing.
    SceneObject::Create("Props").Add<Props>(
        std::vector<SceneObject*>{nullptr, &tree, nullptr, &SceneObject::Create("tree")});
    SceneObject::Create("Icons").Add<Icons>();
    EXPECT_EQ(Props::Instance()->GetAsset("tree"), &tree);
    EXPECT_EQ(Props::Instance()->GetAsset("Tree"), nullptr);
    EXPECT_EQ(Icons::Instance()->GetAsset(Weather::Rain), 1);
    EXPECT_FALSE(Icons::Instance()->ContainsAsset(Weather::Sun));
    EXPECT_EQ(TakeProblems(), (Texts{"There were missing elements or null elements in AssetCollection 'Props'",
                                     "Duplicate asset 'tree' in 'Props'", "Duplicate asset 'Rain' in 'Icons'"}));
}

TEST_F(CoreComponents, APoolLendsItsOldestInstanceAndGrowsWhenEmpty) {
    // The counter lives in the closure, so names tell the order of creation: A and B up front, C
    // when the pool grows.
    const auto row = [name = 'A'](SceneObject& parent) mutable -> auto& { return parent.CreateChild({name++}); };
    auto& pool = SceneObject::Create("Pool").Add<ObjectPool>(row, 2);
    SceneObject& list = SceneObject::Create("List");

    SceneObject& first = pool.Pop(list);
    EXPECT_TRUE(first.IsActiveSelf() && first.Parent() == &list);
    pool.Push(first);
    EXPECT_TRUE(!first.IsActiveSelf() && first.Parent() == &pool.Object());
    // This push and the next are refused with a warning and leave the pool as it was: A is already
    // back, and List did not come from it.
    pool.Push(first);
    pool.Push(list);
    // A went to the back of the queue when returned, so B comes first; the third pop finds the
    // pool empty and creates C.
    for (const auto* name : {"B", "A", "C"}) EXPECT_EQ(pool.Pop(list).Name(), name);
    EXPECT_EQ(pool.ClaimedInstances(), 3);
    EXPECT_EQ(pool.TotalInstances(), 3);
    EXPECT_EQ(
        TakeLog(LogLevel::Warning),
        (Texts{"Failed to push 'A' back to the pool, it was never popped!",
               "Failed to push 'List' back to the pool, it doesn't belong to this ObjectPool!",
               "Failed to pop an instance from the Pool, no more instances available. - Instantiating a new one !"}));
}

} // namespace
} // namespace Mevo
