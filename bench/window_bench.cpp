// The game in its real window: frame rate, waiting times, the frames that are most likely to be late, and memory.
#include "app/support/tutorial_hand.h"
#include "engine/graphics/backends/compositor.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scenes.h"
#include "game/advisor/advisor_requests.h"
#include "game/buildings/building_requests.h"
#include "game/buildings/materials_requests.h"
#include "game/buildings/shop_requests.h"
#include "game/clock/timewarp_popup_request.h"
#include "game/economy/level_up_popup_request.h"
#include "game/economy/receive_currencies_popup_request.h"
#include "game/expansions/buy_expansion_popup_request.h"
#include "game/island/island.h"
#include "game/rewards/reward_manager.h"
#include "game/rewards/reward_requests.h"
#include "game/roads/road_confirm_popup_request.h"
#include "localization/localization.h"
#include "monetisation/popup_requests.h"
#include "monetisation/sales/starter_deals.h"
#include "played_city.h"
#include "popups/generic_popup_request.h"
#include "session/scenes/loader.h"
#include "session/settings_requests.h"
#include "ui/social/social_popups.h"
#include "ui/store/starter_deals_popup.h"
#include "world/camera/camera_operator_2d_view.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Mevo {
namespace {

constexpr double SplashMilliseconds = 1000;
constexpr double FadesMilliseconds = 350 + 250 + 350;

struct CityInWindow : PlayedCity {
    explicit CityInWindow(CitySize size, bool tutorials = false) : PlayedCity(size, Display::Window) {
        withTutorials = tutorials;
        Start();
        GoToIsland();
        if (!tutorials) Settle();
    }

    void Settle() {
        while (Popups().IsShowingPopup()) Popups().CloseCurrentPopup();
        FramesFor(500);
    }

    /// The main thread's time in the costliest of the next frames, of which the first begins with `cause`.
    double LongestFrame(const std::function<void()>& cause) {
        double longest = 0;
        for (int frame = 0; frame < 15; ++frame) {
            const double start = ThreadMilliseconds();
            if (frame == 0) cause();
            Frame();
            longest = std::max(longest, ThreadMilliseconds() - start);
        }
        return longest;
    }
};

/// For benchmarks that run once and tell their results in counters.
void Once(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kSecond)->Iterations(1);
}

/// The CPU time is that of all threads, so mostly the rasterising.
void PanInWindow(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    CityInWindow city(CitySize::Full);
    city.GoDowntown();
    city.StartPanning();
    const double start = WallMilliseconds();
    for ([[maybe_unused]] auto frame : state) city.Frame();
    state.counters["frames_per_second"] = 1000 * double(state.iterations()) / (WallMilliseconds() - start);
}
BENCHMARK(PanInWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(300);

enum class StillScene { Town, City, NewTown, Tutorial, Welcome, Popup, Panning, Zooming };

/// A share of one core, all threads counted, over 10 s in the window, beside the same with every frame drawn whole;
/// and the time of all threads, and of the main thread alone, in a frame.
void DrawingWhatChanged(benchmark::State& state, StillScene scene) {
    if (!HasDisplay(state)) return;
    // A new town is seen as it opens, with its land for sale; in its tutorial, after the tap that begins it.
    const bool isNew = scene == StillScene::NewTown || scene == StillScene::Tutorial;
    CityInWindow city(isNew ? CitySize::New : CitySize::Full, scene == StillScene::Tutorial);
    auto& camera = *Scenes::FindComponent<CameraOperator2DView>();
    // The full city is seen as it opens, or else zoomed fully out.
    if (!isNew && scene != StillScene::City) camera.SetLevelOfDetail(CameraOperator2DView::Settings().minZoom);
    city.FramesFor(1000);
    if (scene == StillScene::Tutorial) {
        // The time to read it that the tutorials' tests give a player, before the tap.
        city.player.Wait(1.2f);
        TapWhereTheTutorialLeads(city.player, Screen::Size() / 2.0f);
        city.FramesFor(1000);
    } else if (scene == StillScene::Welcome) {
        Loader::LoadScene(std::make_shared<WelcomeSceneRequest>());
        city.FollowSceneChange();
        // Its opening played.
        city.FramesFor(4000);
    } else if (scene == StillScene::Popup) {
        city.Popups().RequestPopup<ShopPopupRequest>();
        city.FramesFor(1000);
    } else if (scene == StillScene::Panning) {
        city.StartPanning();
    } else if (scene == StillScene::Zooming) {
        city.StartZooming();
    }
    for ([[maybe_unused]] auto round : state) {
        for (const bool whole : {false, true}) {
            city.TheWindow()->SetFullRedraw(whole);
            city.FramesFor(300);
            const auto heldBefore = city.TheWindow()->HeldBackFrames();
            const double start = WallMilliseconds();
            const double mainBefore = ThreadMilliseconds();
            const std::clock_t usedBefore = std::clock();
            const int frames = city.FramesFor(10000);
            const double used = 1000 * double(std::clock() - usedBefore) / CLOCKS_PER_SEC;
            const double main = ThreadMilliseconds() - mainBefore;
            const double wall = WallMilliseconds() - start;
            const std::string way = whole ? "whole_" : "changes_";
            state.counters[way + "percent_of_a_core"] = 100 * used / wall;
            state.counters[way + "frames_per_second"] = 1000 * frames / wall;
            state.counters[way + "ms_per_frame"] = used / std::max(frames, 1);
            state.counters[way + "main_ms_per_frame"] = main / std::max(frames, 1);
            state.counters[way + "drawn_per_second"] =
                1000 * double(frames - static_cast<int>(city.TheWindow()->HeldBackFrames() - heldBefore)) / wall;
        }
    }
}
BENCHMARK_CAPTURE(DrawingWhatChanged, StillTown, StillScene::Town)->Apply(Once);
BENCHMARK_CAPTURE(DrawingWhatChanged, StillCity, StillScene::City)->Apply(Once);
BENCHMARK_CAPTURE(DrawingWhatChanged, StillNewTown, StillScene::NewTown)->Apply(Once);
BENCHMARK_CAPTURE(DrawingWhatChanged, NewTownInTutorial, StillScene::Tutorial)->Apply(Once);
BENCHMARK_CAPTURE(DrawingWhatChanged, Welcome, StillScene::Welcome)->Apply(Once);
BENCHMARK_CAPTURE(DrawingWhatChanged, PopupOverTown, StillScene::Popup)->Apply(Once);
BENCHMARK_CAPTURE(DrawingWhatChanged, Panning, StillScene::Panning)->Apply(Once);
BENCHMARK_CAPTURE(DrawingWhatChanged, Zooming, StillScene::Zooming)->Apply(Once);

/// Whole frames drawn by the engine's own blitter at 1920x1080, as after a zoom or a change of scene: the drawing's
/// wall time, of which the CPU time is that of all its threads. On the welcome screen, or over the full city zoomed out
/// while it pans.
void DrawWholeFramesOnProcessor(benchmark::State& state, bool island) {
    PlayedCity city(CitySize::Full);
    city.Start();
    if (island) {
        city.GoToIsland();
        city.GoDowntown();
        city.StartPanning();
    }
    Screen::SetSize(1920, 1080);
    Compositor compositor({1920, 1080});
    // Until every page has come.
    for (int frame = 0; frame < 100; ++frame) {
        city.Frame();
        compositor.Submit(Engine::State<RenderQueue>().BuildFrame(), RenderQueue::Background(), {});
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    double drawing = 0;
    for ([[maybe_unused]] auto frame : state) {
        city.Frame();
        const DrawList& list = Engine::State<RenderQueue>().BuildFrame();
        const double start = WallMilliseconds();
        compositor.Submit(list, RenderQueue::Background(), {});
        const double took = WallMilliseconds() - start;
        drawing += took;
        state.SetIterationTime(took / 1000);
    }
    state.counters["frames_per_second"] = 1000 * double(state.iterations()) / drawing;
}
BENCHMARK_CAPTURE(DrawWholeFramesOnProcessor, Welcome, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(DrawWholeFramesOnProcessor, CityZoomedOut, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Iterations(300);

/// A share of one core, all threads counted, and the frames run, over 5 s in the window hidden.
void MeasureHidden(benchmark::State& state, CityInWindow& city) {
    const auto frames = FrameClock::FrameCount();
    const double start = WallMilliseconds();
    const std::clock_t usedBefore = std::clock();
    for ([[maybe_unused]] auto round : state)
        while (WallMilliseconds() < start + 5000) city.Frame();
    const double used = 1000 * double(std::clock() - usedBefore) / CLOCKS_PER_SEC;
    state.counters["percent_of_a_core"] = 100 * used / (WallMilliseconds() - start);
    state.counters["frames"] = double(FrameClock::FrameCount() - frames);
}

void Minimised(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    CityInWindow city(CitySize::Full);
    // A display without a window manager cannot minimise, so the news is posted here.
    SDL_Event minimised{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}};
    SDL_PushEvent(&minimised);
    city.Frames(2);
    MeasureHidden(state, city);
}
BENCHMARK(Minimised)->Apply(Once);

/// Under another window as big as the display, which the display says covers it.
void Covered(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    CityInWindow city(CitySize::Full);
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    SDL_Window* cover =
        SDL_CreateWindow("Cover", display.x, display.y, display.w, display.h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    city.Frames(2);
    MeasureHidden(state, city);
    SDL_DestroyWindow(cover);
}
BENCHMARK(Covered)->Apply(Once);

/// From making the engine, so without the time that the system takes to load the program.
void LaunchAndPlay(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    PlayedCity city(CitySize::Full, PlayedCity::Display::Window);
    for ([[maybe_unused]] auto round : state) {
        double start = WallMilliseconds();
        city.Start();
        state.counters["beyond_splash_ms"] = WallMilliseconds() - start - SplashMilliseconds;
        city.player.Tap("PlayButton");
        start = WallMilliseconds();
        city.FollowSceneChange();
        state.counters["beyond_fades_ms"] = WallMilliseconds() - start - FadesMilliseconds;
    }
}
BENCHMARK(LaunchAndPlay)->Apply(Once);

template <class Request, class... Args>
PopupRequestPtr Make(Args&&... args) {
    return std::make_shared<Request>(std::forward<Args>(args)...);
}

std::vector<PopupRequestPtr> PopupRequests(Dravona& dravona) {
    Game& game = dravona.Game();
    Building& upgrading = *game.Island().GetFirstBuilding(
        [](const Building& each) { return each.UpgradeLevel().UpgradeProcess() != nullptr; });
    Building& shop = *game.Island().GetFirstBuilding([](const Building& each) { return each.Commercial() != nullptr; });
    const Sprite* picture = Sprites::Find(shop.Props().BuildingName());
    const Currencies fortune = Currency(CurrencyType::Cash, 1'000'000'000'000).ToCurrencies();
    const ILocalizedString text = Localization::Key("disk_full_msg");
    Settings& settings = dravona.Forever().Settings();
    game.StarterDeals().StartDeal(StarterDealType::GoldWithSurprise);
    return {
        Make<ShopPopupRequest>(),
        Make<BuildingsShopPopupRequest>(ShopCategory::Residential),
        Make<PreviewBuildingInfoPopupRequest>(shop.Props(), false),
        Make<BuildConfirmPopupRequest>(shop.Props()),
        Make<RoadConfirmPopupRequest>(game.RoadBuilder()),
        Make<DemolishConfirmPopupRequest>(),
        Make<BuildingInfoPopupRequest>(shop.shared_from_this(), picture),
        Make<SpeedupPopupRequest>(upgrading.UpgradeLevel().UpgradeProcess(), ElementType::Land, picture),
        Make<SpendBuildingMaterialsPopupRequest>(
            BuildingMaterialsOffer{.RequiredBuildingMaterials = fortune, .Balance = game.Balance()}),
        Make<NotEnoughMaterialsPopupRequest>(std::make_shared<MissingCurrencies>(fortune, nullptr, game.Balance())),
        Make<CityAdvisorPopupRequest>(),
        Make<BigCityAdvisorPopupRequest>(false),
        Make<LevelUpPopupRequest>(20, game.Balance(), game.Props()),
        Make<ReceiveCurrenciesPopupRequest>(fortune, nullptr),
        Make<RewardListPopupRequest>(),
        Make<RewardPopupRequest>(game.RewardManager().GetRewardProgress(0)),
        Make<SettingsPopupRequest>(dravona, settings),
        Make<LanguagePopupRequest>(dravona, settings),
        Make<TimewarpPopupRequest>(),
        Make<IAPShopPopupRequest>(IAPShopTabs::Gold),
        Make<NotEnoughCurrencyPopupRequest>(Currency(CurrencyType::Gold, 500)),
        Make<StarterDealsPopupRequest>(game.StarterDeals()),
        Make<SocialPopupRequest>(),
        Make<GiftsPopupRequest>(),
        Make<NewsletterPopupRequest>(),
        Make<MoreGamesPopupRequest>(),
        Make<GenericPopupRequest>(GenericPopupContent{.Bodytext = text}),
    };
}

/// Milliseconds of the longest frame while each opens for the first time, beside that of the island alone. The
/// promotion popup is missing, since it needs a server.
void OpenPopups(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    const auto open = [&state](CityInWindow& city, const PopupRequestPtr& request) {
        const std::string name(ToString(request->GetPopupType()));
        city.Settle();
        state.counters[name] = city.LongestFrame([&] { city.Popups().RequestPopup(request); });
        if (!city.Popups().IsOpen(request)) state.SkipWithError((name + " did not open").c_str());
    };
    for ([[maybe_unused]] auto round : state) {
        {
            CityInWindow city(CitySize::Full);
            state.counters["none"] = city.LongestFrame([] {});
            for (const PopupRequestPtr& request : PopupRequests(city.TheDravona())) open(city, request);
        }
        // The full city has no land left to offer.
        CityInWindow town(CitySize::Tenth);
        open(town, Make<BuyExpansionPopupRequest>(town.TheGame().Island().Expander().GetLockedExpansion(0)));
    }
}
BENCHMARK(OpenPopups)->Apply(Once);

/// The whole frame in which the save falls.
void AutomaticSave(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    CityInWindow city(CitySize::Full);
    for ([[maybe_unused]] auto round : state)
        state.SetIterationTime(city.LongestFrame([&] { city.TheDravona().SaveAll(); }) / 1000);
}
BENCHMARK(AutomaticSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

/// A quit in a town of CrowdedCityBuildings buildings, as the window's close or SIGTERM asks for it: the save, then the
/// rest of the way to the end of the program.
void QuitACrowdedTown(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    for ([[maybe_unused]] auto round : state) {
        std::optional<CityInWindow> city(std::in_place, CitySize::Crowded);
        if (city->TheGame().Island().BuildingCount() != CrowdedCityBuildings)
            state.SkipWithError("The town is not as crowded as it should be.");
        // The town's load says once, for them all, that the crowd beyond the first of each place stays off the grid;
        // anything else it says is a fault.
        std::string unexpected;
        for (const std::string& problem : city->TakeProblems())
            if (problem.find("overlaps with existing object") == std::string::npos) unexpected += problem + "\n";
        if (!unexpected.empty()) state.SkipWithError(unexpected.c_str());
        const double frameStart = WallMilliseconds();
        city->Frames(5);
        state.counters["frame_ms"] = (WallMilliseconds() - frameStart) / 5;
        const double start = WallMilliseconds();
        city->engine->Quit();
        const double saved = WallMilliseconds();
        city.reset();
        state.counters["save_ms"] = saved - start;
        state.counters["after_the_save_ms"] = WallMilliseconds() - saved;
    }
}
BENCHMARK(QuitACrowdedTown)->Apply(Once);

double StatusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;)
        if (double kilobytes = 0; word == field && status >> kilobytes) return kilobytes / 1024;
    throw std::runtime_error("The system does not tell the memory in use.");
}

/// Gives back what earlier benchmarks have freed, and starts the peak afresh.
void ForgetPeakMemory() {
    GenerateCities();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << 5;
}

/// Where a benchmark started again in a process of its own leaves its counters.
constexpr const char* CountersVariable = "TARNHOLM_BENCH_COUNTERS";

/// Runs `scene` in a process of its own, this program started again for the benchmark `name` alone, and takes its
/// counters. A peak of memory is the scene's own only there: in a process that ran other benchmarks before, what they
/// left resident, such as the libraries' pages they touched and what caches keep, counts with it, even once the peak
/// is started afresh.
template <class Scene>
void InAProcessOfItsOwn(benchmark::State& state, const std::string& name, Scene scene) {
    if (const char* counters = std::getenv(CountersVariable)) {
        scene(state);
        std::ofstream out(counters);
        for (const auto& [counter, value] : state.counters) out << counter << ' ' << double(value) << '\n';
        return;
    }
    if (!HasDisplay(state)) return;
    const std::filesystem::path counters =
        std::filesystem::temp_directory_path() / fmt::format("tarnholm-bench-{}.counters", getpid());
    std::filesystem::remove(counters);
    // The rounds run there; here they wait for it.
    bool ran = false;
    for ([[maybe_unused]] auto round : state) {
        if (std::exchange(ran, true)) continue;
        const std::string filter = fmt::format("--benchmark_filter=^{}/", name);
        const std::string variable = fmt::format("{}={}", CountersVariable, counters.string());
        std::vector<char*> environment;
        for (char** each = environ; *each != nullptr; ++each) environment.push_back(*each);
        environment.push_back(const_cast<char*>(variable.c_str()));
        environment.push_back(nullptr);
        std::array arguments{const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()),
                             static_cast<char*>(nullptr)};
        // Its own table is not this one's.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int failed = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (failed != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("The benchmark did not run in a process of its own.");
    }
    std::ifstream in(counters);
    int read = 0;
    for (std::string counter; in >> counter;)
        if (double value = 0; in >> value) {
            state.counters[counter] = value;
            ++read;
        }
    std::filesystem::remove(counters);
    if (read == 0) state.SkipWithError("The benchmark in a process of its own told nothing.");
}

/// A look round the whole island and the shop. Each look lasts as long, however many frames the loop runs meanwhile,
/// since the pages that come in while it lasts are most of the memory.
void LookRound(CityInWindow& city) {
    for (const auto& block : city.TheGame().Island().Expander().Expansions()) {
        city.TheGame().Island().CameraOperator().JumpTo(block->Area().Center());
        city.FramesFor(100);
    }
    city.Popups().RequestPopup<BuildingsShopPopupRequest>(ShopCategory::Residential);
    city.FramesFor(500);
}

/// Launches the city and looks round it, then does `then` to it, in every round; false without a display.
template <class Then>
bool AfterALookRound(benchmark::State& state, CitySize size, Then then) {
    if (!HasDisplay(state)) return false;
    ForgetPeakMemory();
    for ([[maybe_unused]] auto round : state) {
        CityInWindow city(size);
        LookRound(city);
        then(city);
    }
    return true;
}

/// Over a launch and a look round.
void PeakMemory(benchmark::State& state, CitySize size, const std::string& name) {
    InAProcessOfItsOwn(state, name, [size](benchmark::State& own) {
        if (AfterALookRound(own, size, [](CityInWindow& city) { city.StartPanning(); }))
            own.counters["peak_MB"] = StatusMegabytes("VmHWM:");
    });
}
BENCHMARK_CAPTURE(PeakMemory, NewTown, CitySize::New, "PeakMemory/NewTown")->Apply(Once);
BENCHMARK_CAPTURE(PeakMemory, FullCity, CitySize::Full, "PeakMemory/FullCity")->Apply(Once);

/// The peak over a launch and a look round, then over four seconds of zooming out and in, back to where it began, a
/// rest and the same look round again; and the peak of that look round alone, from the rest on: what the zoom took
/// should have been given back or used again.
void ZoomAfterALookRound(benchmark::State& state, CitySize size) {
    AfterALookRound(state, size, [&state](CityInWindow& city) {
        state.counters["peak_MB"] = StatusMegabytes("VmHWM:");
        auto& camera = *Scenes::FindComponent<CameraOperator2DView>();
        const float level = camera.LevelOfDetail();
        city.StartZooming();
        city.FramesFor(4000);
        city.StopZooming();
        // Once the last turn of the wheel has played out.
        city.FramesFor(500);
        camera.SetLevelOfDetail(level);
        city.FramesFor(1000);
        const double throughTheZoom = StatusMegabytes("VmHWM:");
        // What the zoom still holds counts, as it is not handed back to the system here.
        std::ofstream("/proc/self/clear_refs") << 5;
        LookRound(city);
        state.counters["after_the_zoom_peak_MB"] = StatusMegabytes("VmHWM:");
        state.counters["after_a_zoom_peak_MB"] = std::max(throughTheZoom, StatusMegabytes("VmHWM:"));
    });
}

void PeakMemoryThroughAZoom(benchmark::State& outer, CitySize size, const std::string& name) {
    InAProcessOfItsOwn(outer, name, [size](benchmark::State& state) { ZoomAfterALookRound(state, size); });
}
BENCHMARK_CAPTURE(PeakMemoryThroughAZoom, NewTown, CitySize::New, "PeakMemoryThroughAZoom/NewTown")->Apply(Once);

/// To the welcome screen and back, 100 times. The fades are hurried.
void ReloadAHundredTimes(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    ForgetPeakMemory();
    CityInWindow city(CitySize::Full);
    city.skippedSecondsPerFrame = 1;
    int reloads = 0;
    for ([[maybe_unused]] auto round : state) {
        Loader::LoadScene(std::make_shared<WelcomeSceneRequest>());
        city.FollowSceneChange();
        city.GoToIsland();
        city.log.clear();
        if (++reloads == 10) state.counters["MB_after_10"] = StatusMegabytes("VmRSS:");
    }
    state.counters["MB_after_100"] = StatusMegabytes("VmRSS:");
    state.counters["peak_MB"] = StatusMegabytes("VmHWM:");
}

void MemoryOverReloads(benchmark::State& state) {
    InAProcessOfItsOwn(state, "MemoryOverReloads", ReloadAHundredTimes);
}
BENCHMARK(MemoryOverReloads)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
} // namespace Mevo
