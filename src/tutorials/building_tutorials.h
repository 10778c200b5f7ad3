// The three tutorials that lead from the shop's button to a new building: a house, a decoration and a shop.
#pragma once

#include "game/buildings/shop_requests.h"
#include "tutorials/tutorial.h"
#include "values/grid.h"

#include <map>
#include <optional>

namespace Mevo {

class BuildingTutorialProperties;

/// The building that the balance names for a tutorial. Without one, every question is answered with no.
struct BuildingLesson {
    BuildingLesson(Island& island, std::string_view baseKey);

    bool IsUnlocked() const;
    bool IsAffordable() const;
    bool IsBuilt() const;
    /// The free spot nearest to the suggested one.
    std::optional<GridIndex> FindLocation() const;

    Island& island;
    const BuildingTutorialProperties* props;
    const BuildingProperties* building;
};

class BuildingTutorial : public Tutorial {
public:
    /// Each tutorial stores and reports them under numbers of its own, and has at most one of the two texts.
    enum class TutorialStep {
        Unknown,
        PointerShopMenu,
        TextBuildCommercialBuilding,
        PointerShopCategoryButton,
        TextPopulation,
        PointerFirstShopItem,
        PreviewBuilding,
        WaitForBuildConfirmPopup,
        PointerConfirmPlace,
        BuildingPlaced,
    };

    void EndTutorial() override;

    TutorialStep Step() const;
    ShopCategory Category() const { return _category; }
    const BuildingLesson& Lesson() const { return _lesson; }
    virtual std::optional<GridIndex> GetBuildLocation() const { return _lesson.FindLocation(); }

    void TextShown();
    void BuildConfirmed();

protected:
    using StepNumbers = std::map<TutorialStep, int>;

    BuildingTutorial(TutorialDirector& director, TutorialType type, std::string_view baseKey, ShopCategory category,
                     StepNumbers numbers);

    /// Whether a stored tutorial has nothing left to teach.
    virtual bool FindBuilding() const { return false; }
    virtual void OnOtherCategoryOpened() { GoTo(TutorialStep::PointerShopMenu); }

private:
    void OnStarted() override { BeginAt(_numbers.at(TutorialStep::PointerShopMenu)); }
    void OnRestored() override;
    void OnPopupRequested(PopupRequest& request) override;
    void OnPopupOpened(PopupRequest& request) override;
    void OnPopupClosed(PopupRequest& request) override;
    void OnBuildingAdded(Building& building);
    void GoTo(TutorialStep step) { SetStep(_numbers.at(step)); }
    /// By way of the text, if this tutorial has it and it was not yet tapped away.
    void GoTo(TutorialStep step, TutorialStep text) { GoTo(_numbers.contains(text) && !_textShown ? text : step); }

    BuildingLesson _lesson;
    ShopCategory _category;
    StepNumbers _numbers;
    bool _textShown = false;
};

class ResidentialBuildingTutorial final : public BuildingTutorial {
public:
    static constexpr GridIndex DefaultSuggestedGridIndex{158, 124};

    explicit ResidentialBuildingTutorial(TutorialDirector& director);

    std::optional<GridIndex> GetBuildLocation() const override {
        return Lesson().FindLocation().value_or(DefaultSuggestedGridIndex);
    }
};

class DecorationBuildingTutorial final : public BuildingTutorial {
public:
    explicit DecorationBuildingTutorial(TutorialDirector& director);

private:
    bool FindBuilding() const override;
};

class CommercialBuildingTutorial final : public BuildingTutorial {
public:
    explicit CommercialBuildingTutorial(TutorialDirector& director);

private:
    bool FindBuilding() const override;
    void OnOtherCategoryOpened() override {}
};

} // namespace Mevo
