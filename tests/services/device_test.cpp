/*
 * Checks what the game learns from the device: identifiers, form factor, installed applications,
 * links that may be opened and server addresses that may be used. A scripted phone stands in for
 * the device, and storage is saved and its cache cleared between steps, so that values are read
 * from disk and not from memory. The test of the addresses needs no engine and runs without the
 * fixture.
 */
#include "engine/files/file_system.h"
#include "engine/graphics/scene/screen.h"
#include "engine/support/engine_test.h"
#include "persistence/format/save_format.h"
#include "persistence/storage/storage.h"
#include "platform/device/device_plugins.h"
#include "platform/service_settings.h"
#include "platform/support/recorded_platform.h"
#include "services/device/identifiers.h"
#include "services/device/install_checker.h"
#include "services/device/native_bindings.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace Mevo {
namespace {

using namespace testing;

/// A call fails where it was given no answer.
struct Phone final : IDevice {
    float Density() override { return density; }
    std::string OsRelease() override { return "14"; }
    std::string AndroidId() override { return "phone"; }
    // An optional without a value throws here, which is how a failing device call is played.
    std::string AdvertisingId() override { return advertisingId.value(); }
    std::string AppSetId() override { return appSetId.value(); }
    std::string InstalledPackageName(const std::string& appId) override { return appId; }

    float density = 2;
    std::optional<std::string> advertisingId;
    std::optional<std::string> appSetId;
};

class DeviceTest : public EngineTest {
protected:
    // The phone is provided after each Relaunch and before anything asks for an identifier.
    void LaunchOnPhone() {
        Relaunch();
        Engine::Provide<IDevice>(phone);
    }

    const std::shared_ptr<Phone> phone = std::make_shared<Phone>();
};

TEST_F(DeviceTest, IdentifiersFallBackOnceAndThenStayTheSame) {
    const auto identifiers = [] {
        return std::vector{AdvertisingId::UniqueID(), InstallId::UniqueInstallId(),
                           NativeBindings::Instance().VendorID()};
    };
    LaunchOnPhone();
    const auto first = identifiers();
    EXPECT_THAT(first, Each(MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")));
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Generating a randomId")));

    // The device can now name an app set id, but the identifiers made in the first launch have to
    // stay.
    phone->appSetId = "set";
    LaunchOnPhone();
    EXPECT_EQ(identifiers(), first);
    phone->advertisingId = "00000000-0000-0000-0000-000000000000";
    // The advertising id just set is passed over, and the app set id serves in its place.
    EXPECT_EQ(NativeBindings::Instance().UniqueID(), "set");
}

// The install id is a text in the root of the lifetime data: one that was stored is kept as it is, and a missing one
// is made and saved at once. One of another kind is no id (with a warning), and the file keeps it.
TEST_F(DeviceTest, TheStoredInstallIdIsReadAsItWasAndAMissingOneIsMadeAndSaved) {
    // Fetched anew at each use, since clearing the storage cache lets go of the objects read
    // before.
    const auto root = [] { return Storage::Get(StorageLifecycle::Forever)->Root(); };
    const struct {
        std::optional<StoredValue> stored;
        const char* id; // null for a new one
        const char* warning;
    } cases[] = {
        {std::string("kept-id"), "kept-id", ""},
        {std::nullopt, nullptr, ""},
        {std::string(), "", ""},
        {std::int32_t{7}, "", "The stored InstallId of int32 cannot be used; it is read as none."},
    };
    for (const auto& [stored, expected, warning] : cases) {
        SCOPED_TRACE(stored ? stored->ToString() : "absent");
        Relaunch();
        root().InternalDictionary()->Clear();
        if (stored) root().InternalDictionary()->Set(InstallId::StorageKey, *stored);
        // Saving and then clearing the cache makes the next call read the id from the file.
        Storage::SaveAll();
        Storage::ClearStorageCache();

        const std::string id = InstallId::UniqueInstallId();
        if (expected) {
            EXPECT_EQ(id, expected);
        } else {
            EXPECT_THAT(id, MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
        }
        const std::vector<std::string> warnings = TakeLog(LogLevel::Warning);
        if (*warning) {
            EXPECT_THAT(warnings, ElementsAre(warning));
        } else {
            EXPECT_THAT(warnings, IsEmpty());
        }
        // Clears the cache without saving first. Whatever is found now was written by
        // UniqueInstallId itself.
        Storage::ClearStorageCache();
        const StoredValue* saved = root().InternalDictionary()->Find(InstallId::StorageKey);
        ASSERT_NE(saved, nullptr);
        // The encoded forms are compared because they also show the type: the stored int32 of 7 is
        // read as an empty id, but must still be an int32 of 7 in the file.
        EXPECT_EQ(SaveFormat::Encode(*saved), SaveFormat::Encode(stored ? *stored : StoredValue(id)))
            << "as stored, or the new one saved";
    }
}

TEST_F(DeviceTest, TheFormFactorFollowsTheDiagonal) {
    // The diagonal of 1080 by 1920 pixels is about 2203. Divided by the density it is about 1101
    // at 2, a tablet, and 734 at 3, a phone.
    for (const auto& [density, expected] : {std::pair{2.f, DeviceFormFactor::Tablet}, {3.f, DeviceFormFactor::Phone}}) {
        phone->density = density;
        LaunchOnPhone();
        Screen::SetSize(1080, 1920);
        EXPECT_EQ(NativeBindings::Instance().DeviceFormFactor(), expected);
    }
}

TEST_F(DeviceTest, AnApplicationIsInstalledWhenItHasADesktopEntry) {
    engine->Files().WriteAtomically(setup.dataFolder / "applications/org.example.game.desktop", "");
    setenv("XDG_DATA_HOME", setup.dataFolder.c_str(), 1);
    // The id is trimmed and put in lower case before the desktop entry is looked up.
    EXPECT_TRUE(InstallChecker::IsAppInstalled(" Org.Example.Game "));
    // The last id would lead back to the existing entry if it were simply joined to the folder, so
    // an id with a path in it has to be refused.
    for (const char* id : {"org.example.other", "", "../applications/org.example.game"})
        EXPECT_FALSE(InstallChecker::IsAppInstalled(id)) << id;
    // The environment belongs to the whole process, so later tests would otherwise see this
    // folder.
    unsetenv("XDG_DATA_HOME");
}

TEST_F(DeviceTest, OnlyWebLinksAreOpenedAndStoreLinksNeedAStore) {
    auto& links = RecordedLinks::Install();
    // Of these only the web link is opened, with its text unchanged. The market link is dropped
    // because no store address is set yet.
    for (const char* url : {"", "file:///etc/passwd", "--help", "market://details?id=a", "https://example.org/$(x)"})
        Links::Open(url);
    Engine::Provide<ServiceSettings>(std::make_shared<ServiceSettings>(ServiceSettings{.storeUrl = "https://s.test/"}));
    NativeBindings::Instance().RateThisApp("b");
    EXPECT_THAT(links.opened, ElementsAre("https://example.org/$(x)", "https://s.test/?id=b"));
}

TEST(ServiceSettings, AddressesAreSecureOrOnLoopback) {
    for (const char* address : {"https://example.org", "https://a.b:8443", "http://127.0.0.1:80", "http://[::1]:1",
                                "https://a.b:65535", "http://127.255.0.1"})
        EXPECT_TRUE(ServiceSettings::IsAcceptableAddress(address)) << address;
    // Two of these only look local: in the second the loopback address is the start of a longer
    // host name, and in the third "localhost" is a user name before the host example.org. A path,
    // port 0 and ports above 65535 are refused too.
    for (const char* address : {"http://example.org", "http://127.0.0.1.example.org", "http://localhost@example.org",
                                "ftp://localhost", "https://", "https://example.org/path", "https://a.b:99999",
                                "https://a.b:0", "http://localhost:65536", "http://127.0.0.256"})
        EXPECT_FALSE(ServiceSettings::IsAcceptableAddress(address)) << address;
    // A host name is at most 253 characters long: with its scheme and a port, 267.
    EXPECT_TRUE(ServiceSettings::IsAcceptableAddress("https://" + std::string(253, 'a') + ":65535"));
    // Eight characters of scheme and 260 of host make 268, one more than the longest address.
    EXPECT_FALSE(ServiceSettings::IsAcceptableAddress("https://" + std::string(253 + 7, 'a')));
    EXPECT_FALSE(ServiceSettings::IsAcceptableAddress("https://" + std::string(1'000'000, 'a')));
}

} // namespace
} // namespace Mevo
