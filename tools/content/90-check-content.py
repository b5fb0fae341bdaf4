#!/usr/bin/python3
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


def main():
    content = sys.argv[1]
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

    highlight = files.get(registered.get("CFG_HIGHLIGHT"), {}).get("Init", {})
    if "ImageFile" in highlight:
        need_file(content, highlight["ImageFile"][0], "highlight.cfg [Init] ImageFile")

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

    for problem in problems:
        print("content: " + problem, file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
