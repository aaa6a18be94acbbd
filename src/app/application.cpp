/*
 * Builds the program's whole set of windows on one platform and owns them. The main window, a
 * TMenuGEN, is made first and shows its splash; then each other window is built with a reference
 * to it and registered in it before being stored in `windows_`. `windows()` lists the main window
 * first and the others in creation order, and `window()` finds one by class name. The destructor
 * releases every listed window's view from the platform while all windows still exist.
 */
#include "app/application.h"

#include "descriptive/andamenti.h"
#include "descriptive/occorrenze.h"
#include "descriptive/velmora_descrittiva.h"
#include "distributions/distribuzione_normale.h"
#include "distributions/distribuzione_rayleigh.h"
#include "distributions/distribuzione_uniforme.h"
#include "distributions/distribuzione_weibull.h"
#include "inference/autocorrelazione.h"
#include "inference/correlazione.h"
#include "inference/test_anova.h"
#include "inference/test_t.h"
#include "regression/regressione_esponenziale.h"
#include "regression/regressione_lineare.h"
#include "regression/regressione_logaritmica.h"
#include "regression/regressione_polinomiale.h"
#include "regression/regressione_potenza.h"
#include "regression/regressione_multipla_esponenziale.h"
#include "regression/regressione_multipla_lineare.h"
#include "regression/regressione_multipla_logaritmica.h"
#include "regression/regressione_multipla_potenza.h"
#include "table/autocorrelazione_tipi.h"
#include "table/equazioni.h"
#include "table/equazioni_grafiche.h"
#include "table/informazioni.h"
#include "table/rinomina_colonna.h"
#include "transform/filtra_dati.h"
#include "transform/filtri_smoothing.h"
#include "transform/matrice.h"
#include "transform/operazioni.h"

namespace velmora {

// `menu_` is built in the initializer list, so it exists before any `create` call hands it to a
// new window.
Application::Application(Platform& platform) : platform_(platform), menu_(std::make_unique<TMenuGEN>(platform))
{
    // The main window's creation ends with the splash, before any other
    // window exists.
    menu_->showSplash();
    // The other windows, in the start-up order; each registers with the
    // main window so that "Analizza" and the buttons can show it.
    create<TAndamenti>();
    create<TDistribuzioneNormale>();
    create<TDistribuzioneRayleigh>();
    create<TDistribuzioneUniforme>();
    create<TDistribuzioneWeibull>();
    create<TInformazioni>();
    create<TFiltraDati>();
    create<TOccorrenze>();
    create<TOperazioni>();
    create<TTestANOVA>();
    create<TTestT>();
    create<TEquazioni>();
    create<TRegressioneLineare>();
    create<TRegressionePolinomiale>();
    create<TEquazioniGrafiche>();
    create<TAutocorrelazione>();
    create<TMatrice>();
    create<TAutocorrelazioneTipi>();
    create<TVelmoraDescrittiva>();
    create<TFiltriSmoothing>();
    create<TRinominaColonna>();
    create<TCorrelazione>();
    create<TRegressioneLogaritmica>();
    create<TRegressioneEsponenziale>();
    create<TRegressioneMultiplaLineare>();
    create<TRegressionePotenza>();
    create<TRegressioneMultiplaLogaritmica>();
    create<TRegressioneMultiplaEsponenziale>();
    create<TRegressioneMultiplaPotenza>();
}

// The body runs before the members are destroyed, so each window, the main one included since
// `windows()` lists it, is still alive when the platform releases it.
Application::~Application()
{
    // The views go before the windows they show.
    for (Window* w : windows()) platform_.release(*w);
}

// Each window gets the main window, is registered while `ref` points at it, and is then moved into
// `windows_`. Only the `unique_ptr` moves, so `ref` and the registered reference stay valid.
template <class W>
W& Application::create()
{
    auto w = std::make_unique<W>(*menu_);
    W& ref = *w;
    menu_->registerWindow(ref);
    windows_.push_back(std::move(w));
    return ref;
}

std::vector<Window*> Application::windows() const
{
    // The main window comes first; the rest follow in the order `create` stored them.
    std::vector<Window*> all{menu_.get()};
    for (const auto& w : windows_) all.push_back(w.get());
    return all;
}

Window* Application::window(std::string_view className) const
{
    // The main window is matched by its own class name; every other name goes to the main window's
    // lookup.
    if (className == menu_->className()) return menu_.get();
    return menu_->window(className);
}

}  // namespace velmora
