/*
 * Keeps four gauges in step with one Population. Init stores it, lets the gauge subscribe its own
 * Draw to the totals it reads, and draws once, because the events tell only of later changes.
 * Three gauges show a plain share through ShowShare, while happiness works out its own ratio,
 * percentage and face.
 */
#include "ui/hud/gauge_views.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/ui/image.h"
#include "game/island/population.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"

#include <cmath>

namespace Mevo {

void GaugeView::Init(Population& population) {
    // Stored first, since both calls below reach the population through this pointer.
    _population = &population;
    Subscribe();
    Draw();
}

void GaugeView::ShowShare(std::int64_t part, std::int64_t whole) {
    // The casts keep the fraction: 30 of 120 fills 0.25, where whole numbers would divide to 0.
    _progressbar.SetFillAmount(whole == 0 ? 0 : float(part) / float(whole));
    _label.SetLocalizedString(Localization::Format(Localization::Key("fraction"),
                                                   {Localization::Integer(part), Localization::Integer(whole)}));
}

void PopulationView::Subscribe() {
    _population->PopulationChangedEvent.Subscribe(this, &PopulationView::Draw);
    _population->PopulationCapChangedEvent.Subscribe(this, &PopulationView::Draw);
}

void PopulationView::Draw() {
    ShowShare(_population->CurrentPopulation(), _population->PopulationCap());
}

void EmployeesView::Subscribe() {
    _population->EmployeesChangedEvent.Subscribe(this, &EmployeesView::Draw);
    _population->JobsChangedEvent.Subscribe(this, &EmployeesView::Draw);
}

void EmployeesView::Draw() {
    ShowShare(_population->CurrentEmployees(), _population->TotalJobs());
}

void CommunityView::Subscribe() {
    _population->PopulationCapChangedEvent.Subscribe(this, &CommunityView::Draw);
    _population->PopulationCapPotentialChangedEvent.Subscribe(this, &CommunityView::Draw);
}

void CommunityView::Draw() {
    ShowShare(_population->PopulationCap(), _population->PopulationCapPotential());
}

void HappinessView::Subscribe() {
    _population->HappinessChangedEvent.Subscribe(this, &HappinessView::Draw);
    _population->PopulationCapChangedEvent.Subscribe(this, &HappinessView::Draw);
}

void HappinessView::Draw() {
    const std::int64_t cap = _population->PopulationCap();
    // Unlike ShowShare, a cap of 0 counts as full here, so a town without homes shows 100 percent
    // and the happy face.
    const float ratio = cap == 0 ? 1 : float(_population->CurrentHappiness()) / float(cap);
    _progressbar.SetFillAmount(ratio);
    _label.SetLocalizedString(Localization::Percentage(int(std::nearbyint(ratio * 100))));
    // Both limits are exclusive: 90 of 100 still gets the medium face, and 60 of 100 the low one.
    const char* face = ratio > 0.9f ? "happiness_high" : ratio > 0.6f ? "happiness_medium" : "happiness_low";
    _happinessImage.SetSprite(Sprites::Find(face));
}

} // namespace Mevo
