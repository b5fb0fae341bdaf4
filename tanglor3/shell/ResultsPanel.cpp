// The results panel's rows and members.
#include "tanglor3/shell/ResultsPanel.h"

#include "stagekit2/members/CastMemberTextImage.h"
#include "tanglor3/shell/LayoutNames.h"

bool ResultsPanel::Bind(const std::u16string& name, CastMemberImage* member, CastMemberTextImage* text) {
  if (name == u"resultsScreen") {
    panel = member;
    member->Hide();
  } else if (name == u"stretch") {
    stretch = member;
    member->Hide();
    member->SetOrigin();
  } else if (const int row = LayoutNames::NumberAfter(name, u"resultsText"); row >= 1 && row <= kRows) {
    // Layout names count from 1, the arrays from 0.
    labels[row - 1] = text;
    member->Hide();
  } else if (const int value = LayoutNames::NumberAfter(name, u"resultsNum"); value >= 1 && value <= kRows) {
    values[value - 1] = text;
    member->Hide();
    if (text) {
      // Drawn once wide enough for any row's value.
      text->SetText(u"0000000000", false);
      text->SetText(u"", false);
    }
  } else {
    return false;
  }
  return true;
}

void ResultsPanel::Clear() {
  okTaken = false;
  cursor = 0;
  rows.fill(0);
}

// Row 0 is exempt from the skipping, so it is shown even when its value is 0. With rows 5, 0, 0, 7
// and zeros after, the calls answer 0, 3, then -1, leaving the cursor at 10.
int ResultsPanel::NextRow() {
  if (cursor > kRows) return -1;
  while (cursor > 0 && cursor < kRows && rows[cursor] == 0) ++cursor;
  if (cursor >= kRows) return -1;
  return cursor++;
}

// Running out of rows leaves the cursor at 10, which is still refused; MarkCounted's 11 lets OK
// through.
bool ResultsPanel::TakeOk() {
  if (okTaken || cursor <= kRows) return false;
  okTaken = true;
  return true;
}
