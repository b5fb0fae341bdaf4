#pragma once
// The kinds of dialog item; each is made by the dialog's add operation of
// the same name (AddText makes DIK_TEXT, and so on).
enum DialogItemKind {
  DIK_NONE = 0,
  DIK_TEXT = 1,
  DIK_LINE = 2,
  DIK_BUTTON = 3,
  DIK_CHECKBOX = 4,
  DIK_RADIO = 5,
  DIK_IMAGE = 6,
  DIK_CUSTOMBUTTON = 7,
  DIK_ICON = 8,
  DIK_TEXTINPUT = 9,
  DIK_LISTBOX = 10,
  DIK_SLIDER = 11,
  DIK_CLICKABLETEXT = 12,
  DIK_TEXTBOX = 13,
};
