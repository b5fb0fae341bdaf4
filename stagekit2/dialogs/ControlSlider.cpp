/*
 * Loads the three pictures of a slider and adds the slider item to a dialog. The control owns the
 * pictures, and the track picture alone gives its size. The plain AddTo supplies a start value to
 * the longer one, which does the work.
 */
#include "stagekit2/dialogs/ControlSlider.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"

ControlSlider::~ControlSlider() {
  delete _leftImage;
  delete _rightImage;
  delete _knobImage;
}

bool ControlSlider::Load(ConfigFile* config, const std::u16string& section) {
  Control::Load(config, section);
  if (!config) return false;
  // The pointers are stale until the next three lines refill them, so nothing may return or read
  // them in between.
  for (Image** image : {&_leftImage, &_rightImage, &_knobImage}) delete *image;
  _leftImage = Resources::NewImage(ConfigRange::Text(config, section, u"leftimagename", u"NoDefault"));
  _rightImage = Resources::NewImage(ConfigRange::Text(config, section, u"rightimagename", u"NoDefault"));
  _knobImage = Resources::NewImage(ConfigRange::Text(config, section, u"knobimagename", u"NoDefault"));
  _knobOffset = ConfigRange::Whole(config, section, u"knoboffset", _knobOffset);
  _knobLeftRightOffset = ConfigRange::Whole(config, section, u"knobleftrightoffset", _knobLeftRightOffset);
  // Falls back to true on each load, unlike the offsets above, which keep their present value when
  // the key is absent.
  _orientation = ConfigRange::NonZero(config, section, u"orientation", true);
  // The right picture is optional for the result, though it is still passed to the dialog.
  return _leftImage && _knobImage;
}

void ControlSlider::AddTo(CastMemberDialog* dialog) { AddTo(dialog, _id, 50); }

// The id is stored, but the value goes only to the item.
void ControlSlider::AddTo(CastMemberDialog* dialog, int id, int value) {
  if (!dialog) return;
  _id = id;
  DialogItem* item = dialog->AddSlider(_leftImage, _rightImage, _knobImage, value, _orientation, _knobLeftRightOffset,
                                       _pos.x, _pos.y, id);
  if (Keep(item, u"slider")) item->SetIndent(_knobOffset);
}

int ControlSlider::GetW() { return _leftImage ? _leftImage->GetW() : 0; }
int ControlSlider::GetH() { return _leftImage ? _leftImage->GetH() : 0; }
