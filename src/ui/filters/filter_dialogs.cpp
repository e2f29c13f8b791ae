/*
 * Maps a filter id to its dialog through a constant table of ids and maker functions.
 * FilterDialogFor searches the table and calls the maker it finds, which fetches the form from the
 * registry passed in. Adding a dialog takes its header and one table row.
 */
#include "ui/filters/filter_dialogs.h"

#include <algorithm>
#include <iterator>

#include "platform/form_registry.h"
#include "ui/filters/filter_argb_win.h"
#include "ui/filters/filter_balance_win.h"
#include "ui/filters/filter_channel_win.h"
#include "ui/filters/filter_concent_win.h"
#include "ui/filters/filter_gauss_win.h"
#include "ui/filters/filter_hsv_win.h"
#include "ui/filters/filter_level_win.h"
#include "ui/filters/filter_mosaic_win.h"
#include "ui/filters/filter_motion_win.h"
#include "ui/filters/filter_noise_win.h"
#include "ui/filters/filter_poster_win.h"
#include "ui/filters/filter_radial_win.h"
#include "ui/filters/filter_ryusen_win.h"
#include "ui/filters/filter_tonecurve_win.h"
#include "ui/filters/filter_uni_win.h"

namespace zenk {
namespace {

// Gives every form type the same function signature, so that one table can hold them all; the
// returned pointer refers to the registry's form, and the caller does not own it.
template <class Form>
CFilterDialog* Make(CFormRegistry& forms) {
  return &forms.Get<Form>();
}

constexpr struct {
  FilterId id;
  CFilterDialog* (*make)(CFormRegistry&);
} kDialogs[] = {
    {FilterId::Level, &Make<TFormFilterLevel>},     {FilterId::Channel, &Make<TFormFilterChannel>},
    {FilterId::Poster, &Make<TFormFilterPoster>},   {FilterId::Hsv, &Make<TFormFilterHSV>},
    {FilterId::Argb, &Make<TFormFilterARGB>},       {FilterId::Balance, &Make<TFormFilterBalance>},
    {FilterId::Gauss, &Make<TFormFilterGauss>},     {FilterId::Motion, &Make<TFormFilterMotion>},
    {FilterId::Radial, &Make<TFormFilterRadial>},   {FilterId::Mosaic, &Make<TFormFilterMosaic>},
    {FilterId::Noise, &Make<TFormFilterNoise>},     {FilterId::ToneCurve, &Make<TFormFilterTonecurve>},
    {FilterId::Concent, &Make<TFormFilterConcent>}, {FilterId::Ryusen, &Make<TFormFilterRyusen>},
    {FilterId::Uni, &Make<TFormFilterUni>},
};

}  // namespace

CFilterDialog* FilterDialogFor(CFormRegistry& forms, FilterId id) {
  // A linear search that takes the first matching row, so a second row with the same id would
  // never be reached. No form is touched until a row matches.
  const auto found =
      std::find_if(std::begin(kDialogs), std::end(kDialogs), [id](const auto& row) { return row.id == id; });
  return found == std::end(kDialogs) ? nullptr : found->make(forms);
}

}  // namespace zenk
