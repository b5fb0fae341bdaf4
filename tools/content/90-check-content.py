#!/usr/bin/python3
# After: all
"""Checks the content folder once the recipes have run: every file that a
configuration names exists, pictures have the sizes their entries promise,
and no value holds text the game's configuration reader would misread.
A designer's typo then stops the build here instead of showing as a blank
picture or a silent sound in the game.

Usage: 90-check-content.py CONTENT_DIR
"""
import os
import re
import sys

from PIL import Image

problems = []


def read_cfg(path):
    """Sections of a configuration file as the game reads them."""
    strings = "strings.cfg" in path
    sections, current = {}, ""
    with open(path, encoding="utf-8-sig") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n")
            if not line or line[0] in "#;":
                continue
            if not strings:
                line = line.split("#", 1)[0]
            if line.startswith("["):
                current = line[1:].split("]", 1)[0]
                sections.setdefault(current, {})
                continue
            if "=" not in line:
                if line.strip():
                    problems.append("%s:%d: line without '='" % (path, number))
                continue
            key, value = line.split("=", 1)
            value = value if strings else value.strip(" \t")
            sections.setdefault(current, {})[key.rstrip(" ")] = (value, number)
    return sections


def check_values(path, sections, defines):
    """Values that would be expanded: <NAME> must be defined, a bracket pair
    is a random range, and a value opening with "(" is a string reference."""
    for section, entries in sections.items():
        for key, (value, number) in entries.items():
            where = "%s:%d [%s] %s" % (path, number, section, key)
            for name in re.findall(r"<([^<>]*)>", value):
                if name not in defines:
                    problems.append("%s: <%s> is not defined" % (where, name))
            if value.count("<") != value.count(">"):
                problems.append("%s: unmatched '<' or '>'" % where)
            if re.search(r"\[[^\]]*$", value):
                problems.append("%s: '[' without ']' after it" % where)


def need_file(content, relative, where):
    if not os.path.isfile(os.path.join(content, relative)):
        problems.append("%s: %s does not exist" % (where, relative))
        return None
    return os.path.join(content, relative)


def picture_size(path):
    with Image.open(path) as im:
        return im.size


def registered_names(files, registered, cfg_name):
    """Every name a registry file (pictures, fonts, sounds) defines."""
    return {key for entries in files.get(registered.get(cfg_name), {}).values() for key in entries}


def check_main_menu(files, registered):
    """The menu's layout names registered pictures, fonts, sounds, music and
    animation files, and each animation names a registered picture."""
    layout = files.get(os.path.join("mainmenu", "mainmenu.cfg"))
    if layout is None:
        problems.append("cfg/mainmenu/mainmenu.cfg does not exist")
        return
    images = registered_names(files, registered, "CFG_IMAGES")
    fonts = registered_names(files, registered, "CFG_FONTS")
    sounds = registered_names(files, registered, "CFG_AUDIO")

    def need(kind, names, section, key):
        value, number = layout.get(section, {}).get(key, ("", 0))
        if value and value not in names:
            problems.append("mainmenu.cfg:%d [%s] %s: %s %s is not registered"
                            % (number, section, key, kind, value))

    need("picture", images, "background", "img")
    need("music", sounds, "background", "music")
    need("sound", sounds, "background", "slidersound")
    for section in layout:
        if section in ("welcome", "alttext1", "alttext2"):
            need("font", fonts, section, "font")
        if section.endswith("button") or section.startswith("startbutton"):
            need("picture", images, section, "img")
    count = int(layout.get("animations", {}).get("num", ("0", 0))[0])
    for n in range(1, count + 1):
        name, number = layout["animations"].get("anim%dconfig" % n, ("", 0))
        animation = files.get(registered.get(name))
        if animation is None:
            problems.append("mainmenu.cfg:%d: animation %s is not registered in configs.cfg" % (number, name))
            continue
        image, number = animation.get("Init", {}).get("Image", ("", 0))
        if image and image not in images:
            problems.append("%s:%d: picture %s is not registered" % (name, number, image))


def check_dialogs(files, registered):
    """The dialogs' configurations name registered pictures and fonts."""
    images = registered_names(files, registered, "CFG_IMAGES")
    fonts = registered_names(files, registered, "CFG_FONTS")
    picture_keys = ("img", "knobimage", "leftimagename", "rightimagename", "knobimagename")
    for cfg_name in ("CFG_PLAYAS", "CFG_ENTERNAME", "CFG_OPTIONS", "CFG_HIGHDETAIL", "CFG_RULES"):
        path = registered.get(cfg_name)
        if path not in files:
            problems.append("configs.cfg: %s is not registered" % cfg_name)
            continue
        for section, entries in files[path].items():
            for key, (value, number) in entries.items():
                kind, names = ("picture", images) if key in picture_keys else ("font", fonts) if key == "font" \
                    else (None, None)
                if kind and value not in names:
                    problems.append("%s:%d [%s] %s: %s %s is not registered" % (path, number, section, key, kind, value))


def check_game_screens(content, files, registered):
    """The games' HUD names pictures that split into their frames, the help
    scenes name their panel and a registered button, and the game order's
    music exists."""
    name = registered.get("CFG_COMMON")
    for section, entries in files.get(name, {}).items():
        if not section.startswith("object") or "imgName" not in entries:
            continue
        value, number = entries["imgName"]
        path = need_file(content, value, "%s:%d" % (name, number))
        frames = int(entries.get("size", ("1", 0))[0])
        if path and frames > 0 and picture_size(path)[0] % frames:
            problems.append("%s:%d: %s does not split into %d frames" % (name, number, value, frames))
    images = registered_names(files, registered, "CFG_IMAGES")
    name = registered.get("CFG_HELP")
    for section, entries in files.get(name, {}).items():
        if "Default" in entries:
            need_file(content, entries["Default"][0], "%s:%d" % (name, entries["Default"][1]))
        if "ImgName" in entries and entries["ImgName"][0] not in images:
            problems.append("%s:%d: picture %s is not registered" % (name, entries["ImgName"][1],
                                                                      entries["ImgName"][0]))
    name = registered.get("CFG_GAME_ORDER")
    for key, (value, number) in files.get(name, {}).get("Music", {}).items():
        need_file(content, value, "%s:%d %s" % (name, number, key))


def check_help_words(content, files, registered):
    """The help scenes' words stand on their panel's face, clear of the "?"
    badge at its left: a long first line would otherwise run under it."""
    for cfg_name in ("CFG_HELP", "CFG_HELP_NOTES"):
        name = registered.get(cfg_name)
        sections = files.get(name, {})
        panel = need_file(content, sections.get("Panel", {}).get("Default", ("", 0))[0], "%s [Panel]" % name)
        try:
            px, py = (int(v) for v in sections["State200"]["Move"][0].split(","))
            wx, wy = (int(v) for v in sections["State300"]["Move"][0].split(","))
            width = int(sections["Words"]["Size"][0])
        except (KeyError, ValueError):
            problems.append("%s: the panel's or the words' place is not given" % name)
            continue
        if not panel:
            continue
        with Image.open(panel) as im:
            pic = im.convert("RGBA")
        w, h = pic.size
        face = pic.getpixel((w // 2, h // 2))

        def off_face(x, y):
            return max(abs(a - b) for a, b in zip(pic.getpixel((x, y)), face)) > 24

        # The face runs between the rims on the middle row; the badge is what
        # is not face in the left third, on the rows of the words' first line.
        middle = [x for x in range(w) if not off_face(x, h // 2)]
        left, right = middle[0], middle[-1]
        badge = max((x for x in range(left, w // 3)
                     for y in range(max(wy - py, 0), min(wy - py + 24, h)) if off_face(x, y)), default=left)
        if wx - px <= badge or wx - px + width > right:
            problems.append("%s: the words (x %d..%d) leave the panel's face right of its badge (x %d..%d)"
                            % (name, wx, wx + width, px + badge + 1, px + right))


def numbered(pattern, first, last):
    return [pattern % k for k in range(first, last + 1)]


def alternates():
    return ["images/objects/alternates/i%da%d.png" % (n, k)
            for n, looks in enumerate([4, 4, 2, 4, 4, 4, 4, 4, 3, 3, 4, 2, 4, 4, 4, 2, 3, 3, 2, 3, 3, 4, 2, 4], 1)
            for k in range(1, looks + 1)]


# The game screens' media, made by the recipes 50 and up, with the picture
# sizes the games' layouts are written for: (files, size or None).
MEDIA = [
    (numbered("images/objects/good/i%d.png", 1, 160), (128, 128)),
    (numbered("images/objects/other/i%d.png", 1, 60), (128, 128)),
    (alternates(), (128, 128)),
    (numbered("images/objects/animals/i%d.png", 1, 40) + numbered("images/objects/food/i%d.png", 1, 40)
     + numbered("images/objects/travel/i%d.png", 1, 30), (128, 128)),
    (["images/minigames/tanglor/Alphabet/LetterTiles/%s.png" % chr(c) for c in range(97, 123)], (80, 80)),
    (numbered("images/minigames/Shared/GameStars/i%d.png", 1, 6), (96, 96)),
    (numbered("images/minigames/Shared/GameCoins/i%d.png", 1, 15), (64, 64)),
    (numbered("images/interface/MainMenu/BigGloam/S%d.png", 1, 29), (100, 50)),
    (numbered("images/interface/MainMenu/BigGloam/Gloam_%d.png", 1, 21), (150, 150)),
    (["branding/Splash1.jpg", "branding/Splash2.jpg", "images/interface/Black.png"], (1024, 768)),
    (numbered("images/interface/Logo%d.png", 1, 4), (220, 130)),
    (["images/interface/ChooseLevel/panel.png"], (480, 380)),
    (numbered("images/interface/ChooseLevel/button%d.png", 1, 5), (192, 48)),
    (["images/interface/ChooseLevel/lights.png"], (72, 12)),
    (["images/interface/HUD/%s.png" % n for n in
      ("menu", "skip", "hint", "restart", "pause", "help", "chooseLevel", "next")], (224, 56)),
    (["images/interface/HUD/fullTop.png"], (1024, 56)),
    (["images/interface/HUD/lowTextBox.png", "images/interface/HUD/gloamTopArea.png"], (1024, 100)),
    (["images/interface/HUD/coinTop.png"], (900, 36)),
    (["images/interface/HUD/hoverText.png"], (960, 36)),
    (["images/interface/HUD/statusLight.png", "images/minigames/Tanglor/statusLight.png"], (200, 40)),
    (["images/interface/HUD/flare.png"], (1024, 128)),
    (["images/minigames/Tanglor/flashSpot.png"], (200, 200)),
    (["images/interface/HUD/more.png", "images/interface/HUD/okButton.png", "images/interface/HUD/timerBonus.png",
      "images/interface/HUD/chooseLevelDropDown.png", "images/interface/HUD/chooseLevelClose.png"], None),
    (["images/interface/MainMenu/%s.png" % n for n in
      ("play", "resetScores", "otherGames", "changePlayer", "changeOptions", "exitGame", "back")], (720, 56)),
    (["images/interface/MainMenu/doorLeft.png", "images/interface/MainMenu/doorRight.png"], (512, 768)),
    (["images/interface/MainMenu/Cards/%s.jpg" % n for n in
      ("tanglor", "quest", "lights", "memory", "story", "finale", "ball", "sudoku", "plates", "jigsaw",
       "gapwar", "strips")], (380, 260)),
    (["images/interface/MainMenu/%s" % n for n in
      ("crate.png", "crateEdge.png", "nameBox.png", "next2.png", "infoPage.jpg")], None),
    (numbered("images/Pics/TanglorBackgrounds/bg%d.jpg", 1, 73), (1000, 600)),
    (["images/Pics/TanglorBackgrounds/FullJigsaw.png"], (832, 624)),
    (["images/MiniGames/Tanglor/GridLock.png"], (1000, 600)),
    (["images/MiniGames/Tanglor/GridBackdrop.jpg"], (1024, 768)),
    (["images/minigames/Tanglor/Tile.png"], (54, 54)),
    (["images/minigames/Tanglor/slice.png"], (160, 90)),
    (["images/minigames/Tanglor/box.png"], (84, 84)),
    (["images/minigames/Tanglor/Numbers.png"], (400, 56)),
    (["images/minigames/Tanglor/%s.png" % n for n in ("DoubleBonus", "TripleBonus", "QuadBonus", "SuperBonus")],
     (360, 90)),
    (["images/minigames/Tanglor/doorLeft.png", "images/minigames/Tanglor/doorRight.png"], (512, 600)),
    (["images/minigames/Tanglor/resultsScreen.png", "images/minigames/Tanglor/whiteOverlay.png"], (1000, 600)),
    (["images/minigames/Tanglor/%s.png" % n for n in
      ("top", "bottom", "left", "right", "treadTop", "treadBottom", "leftTread", "rightTread", "counterBox", "lapsBox",
       "stretch", "bonusLevel")], None),
    (["images/Minigames/Tanglor/Words/%s.png" % w for w in ("Welcome", "Pairs", "Threes", "Bonus")], (800, 180)),
    (["images/minigames/Lights/lights.png"], (540, 90)),
    (["images/minigames/Memory/box.png"], (220, 110)),
    (["images/minigames/Memory/numbers.png"], (300, 60)),
    (["images/minigames/Ball/PoolBalls.png"], (1600, 50)),
    (["images/minigames/Ball/PoolBalls2.png"], (510, 1173)),
    (["images/minigames/Plates/Plates.png"], (1012, 44)),
    (["images/minigames/Plates/Plates2.png"], (1870, 85)),
    (numbered("images/jigsaw/pc%d.jpg", 1, 25), (600, 450)),
    (["images/minigames/Jigsaw/ColorBackTrick.png", "images/minigames/Jigsaw/ColorBackTrick1.png"], (1000, 100)),
    (["images/minigames/Jigsaw/JigsawTilesA1.png"], (100, 100)),
    (["images/minigames/GapWar/GapWarTilesA%d.png" % t for t in (1, 2, 3)], None),
    (["images/minigames/GapWar/GapWarTilesB.png"], (336, 24)),
    (numbered("images/Sliders/pc%d.jpg", 1, 23), (1000, 700)),
    (["images/Sliders/pc24.jpg", "images/Sliders/pc25.jpg"], (1024, 768)),
    (["images/minigames/Sliders/backdrop.jpg"], (1024, 768)),
    (["images/minigames/Clock/ClockNumbers.png"], (1440, 60)),
    (["images/minigames/Clock/disc.png"], (480, 80)),
    (["images/minigames/Fifteen/FifteenNumbers.png"], (1280, 80)),
    (["images/minigames/RackEm/RackEmBalls.png"], (1776, 48)),
    (["images/minigames/RackEm/RackEmArrow.png"], (144, 48)),
    (["images/minigames/Poly/PolyTilesA1.png"], (640, 64)),
    (["images/minigames/Poly/PolyTilesA2.png"], (440, 44)),
    (["images/minigames/Poly/PolyTilesA3.png"], (720, 72)),
    (["images/minigames/PackIt/PackItTilesA3.png"], (600, 40)),
    (["images/minigames/Poly/backdrop.jpg", "images/minigames/PackIt/backdrop.jpg"], (1024, 768)),
    (["images/minigames/Poly/big.jpg"], (1600, 1600)),
    (["images/minigames/Poly/lens.png"], (120, 120)),
    (["music/game21.ogg", "music/win1.ogg"], None),
    (["sounds/game/%s.ogg" % n for n in
      ("times-up", "timer-start", "one-coin", "coin-dump", "coin-start", "whip", "end-hit", "disc-land",
       "door-open", "match-made1", "match-made2", "match-made3", "coin-placed", "coin-letgo", "coin-solved",
       "coin-match", "match2", "mini-win")], None),
    (numbered("sounds/tanglor/ting%d.ogg", 1, 7) + numbered("sounds/tanglor/applause%d.ogg", 1, 4)
     + numbered("sounds/tanglor/gloam-match%d.ogg", 1, 5) + ["sounds/tanglor/treadmill-loop.ogg"], None),
    (numbered("sounds/minigames/clock%d.ogg", 1, 12) + numbered("sounds/minigames/fifteen%d.ogg", 1, 12), None),
]


def check_media(content):
    for files, size in MEDIA:
        for relative in files:
            path = need_file(content, relative, "made media")
            if path and size and picture_size(path) != size:
                problems.append("made media: %s is %d x %d, not %d x %d"
                                % ((relative,) + picture_size(path) + size))


def main():
    content = sys.argv[1]
    check_media(content)
    cfg_dir = os.path.join(content, "cfg")
    files = {os.path.relpath(os.path.join(folder, name), cfg_dir): read_cfg(os.path.join(folder, name))
             for folder, _, names in sorted(os.walk(cfg_dir)) for name in sorted(names)
             if name.endswith(".cfg")}
    files["../game.cfg"] = read_cfg(os.path.join(content, "game.cfg"))
    files["../players.cfg"] = read_cfg(os.path.join(content, "players.cfg"))
    defines = set(files.get("globals.cfg", {}).get("Defines", {}))
    for name, sections in files.items():
        if name != "strings.cfg":
            check_values(name, sections, defines | set(sections.get("Defines", {})))

    registered = {}
    for section in ("FirstCfgs", "Cfgs"):
        for key, (value, number) in files["configs.cfg"].get(section, {}).items():
            path = value.split(",")[0]
            if need_file(content, path, "configs.cfg:%d %s" % (number, key)):
                registered[key] = os.path.relpath(path, "cfg")

    splash = files.get(registered.get("CFG_SPLASH"), {})
    pages = splash.get("splashpages", {})
    n = 1
    while "splash%dimg" % n in pages:
        value, number = pages["splash%dimg" % n]
        path = need_file(content, value, "splash.cfg:%d" % number)
        if path and picture_size(path) != (1024, 768):
            problems.append("splash.cfg:%d: %s is not 1024 x 768" % (number, value))
        if "splash%dmusic" % n in pages:
            value, number = pages["splash%dmusic" % n]
            need_file(content, value, "splash.cfg:%d" % number)
        n += 1
    for section in ("arrowcursor", "handcursor", "waitcursor"):
        entries = splash.get(section, {})
        img, number = entries.get("img", ("", 0))
        path = need_file(content, img, "splash.cfg [%s]" % section)
        if path:
            w, h = picture_size(path)
            frames = int(entries.get("frames", ("1", 0))[0])
            hx, hy = (int(v) for v in entries.get("hotspot", ("0,0", 0))[0].split(","))
            if w % frames or not (0 <= hx < w // frames and 0 <= hy < h):
                problems.append("splash.cfg [%s]: frames or hot spot do not fit %s" % (section, img))

    loading = files.get(registered.get("CFG_LOADING"), {}).get("Init", {})
    if "ImageFile" in loading:
        need_file(content, loading["ImageFile"][0], "loading.cfg [Init] ImageFile")

    # The framework sets it with the window caption.
    need_file(content, "images/interface/mygame.png", "window icon")

    for cfg_name in ("CFG_FONTS", "CFG_AUDIO", "CFG_IMAGES"):
        for section, entries in files.get(registered.get(cfg_name), {}).items():
            for key, (value, number) in entries.items():
                fields = value.split(",")
                where = "%s:%d %s" % (registered[cfg_name], number, key)
                if "group" in fields[1:3]:
                    base, ext = fields[0].rsplit(".", 1)
                    if not any(os.path.isfile(os.path.join(content, "%s%d.%s" % (base, i, ext)))
                               for i in range(1, 11)):
                        problems.append("%s: no numbered file of %s" % (where, fields[0]))
                    continue
                path = need_file(content, fields[0], where)
                if path and cfg_name == "CFG_IMAGES":
                    w, h = picture_size(path)
                    columns = int(fields[1]) if len(fields) > 1 else 1
                    rows = int(fields[2]) if len(fields) > 2 else 1
                    if w % columns or h % rows:
                        problems.append("%s: %d x %d does not split into %d x %d frames"
                                        % (where, w, h, columns, rows))

    check_main_menu(files, registered)
    check_dialogs(files, registered)
    check_game_screens(content, files, registered)
    check_help_words(content, files, registered)

    for problem in problems:
        print("content: " + problem, file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
