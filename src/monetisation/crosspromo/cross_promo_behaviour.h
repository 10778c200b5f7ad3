// The cross-promotion library's own object: its save file and its timed exchange with the server.
#pragma once

#include "engine/scene/component.h"
#include "monetisation/crosspromo/cross_promo_ads.h"
#include "persistence/save_game/save_file.h"

namespace Mevo::CrossPromo {

class ReportGenerator;

class CrossPromoBehaviour final : public ApplicationListener {
public:
    CrossPromoBehaviour(CrossPromoConfig config, std::string apiUrl);

    /// On an object that survives every change of scene.
    static CrossPromoBehaviour& Create(CrossPromoConfig config, std::string apiUrl);

    const CrossPromoConfig& Config() const { return _config; }
    /// Null until the server has given any.
    const CrossPromoAds* Ads() const { return _ads.get(); }

    /// Saves, once and for all, and ends.
    void Release();

private:
    void OnCreated() override;
    void OnPause(bool paused) override;
    void OnQuit() override { Release(); }

    void Load();
    void Serialize();
    void SetAds(std::unique_ptr<CrossPromoAds> ads);
    Routine TickRoutine();
    Routine Exchange(bool isReport);
    bool IsReportDue() const;
    ReportGenerator BeginReport(bool extended) const;

    CrossPromoConfig _config;
    std::string _apiUrl;
    SaveGame::SaveFile _saveFile;
    std::shared_ptr<CrossPromoStatistics> _statistics;
    std::unique_ptr<CrossPromoAds> _ads;
    Routine _downloadRoutine;
    DateTime _lastReportDate;
    bool _isReleased = false;
};

} // namespace Mevo::CrossPromo
