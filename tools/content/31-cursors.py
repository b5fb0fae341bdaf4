#!/usr/bin/python3
"""The three drawn mouse pointers: arrow, hand and an animated wait pointer.

Each is a picture with its own alpha (the splash configuration loads them
with per-pixel alpha), its soft shadow drawn in. The hot spots written in
cfg/splash.cfg must match the drawings here: the arrow's tip at (2, 2), the
hand's fingertip at (14, 1) and the centre of the wait pointer's glass.

Usage: 31-cursors.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
from PIL import Image, ImageFilter  # noqa: E402

SIZE = 40  # every pointer frame is 40 x 40


def arrow():
    # The classic pointer outline, tip at (2, 2), drawn at four times the size.
    shape = [(0, 0), (0, 23), (6, 18), (10.5, 28), (14.5, 26.2), (10.2, 16.8), (17.5, 16.8)]
    tip = (2, 2)
    pts = [(tip[0] + x, tip[1] + y) for x, y in shape]
    body = art.polygon_mask((SIZE, SIZE), pts)
    outline = body.filter(ImageFilter.MaxFilter(3))
    pic = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    shadow = Image.new("L", (SIZE, SIZE), 0)
    shadow.paste(outline, (2, 3))
    art.layer(pic, art.scaled_mask(art.blurred(shadow, 1.6), 0.55), (0, 0, 0))
    art.layer(pic, outline, (58, 22, 44))
    art.layer(pic, body, art.vertical_gradient((SIZE, SIZE), [
        (0.0, (255, 250, 230)), (0.25, art.GOLD), (0.75, (246, 160, 60)),
        (1.0, (214, 108, 44))]))
    # A thin highlight along the left edge catches the light.
    edge = art.polygon_mask((SIZE, SIZE), [(3.2, 5), (4.4, 6.5), (4.4, 21), (3.2, 22)])
    art.layer(pic, art.scaled_mask(edge, 0.8), (255, 255, 240))
    return pic


def hand():
    """A pointing hand, fingertip near the top-left corner."""
    finger = art.emoji("\U0001F446", 34)
    box = finger.getbbox()
    finger = finger.crop(box)
    pic = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    shadow = Image.new("L", (SIZE, SIZE), 0)
    shadow.paste(finger.getchannel("A"), (3, 3))
    art.layer(pic, art.scaled_mask(art.blurred(shadow, 1.6), 0.5), (0, 0, 0))
    pic.alpha_composite(finger, (1, 1))
    return pic


def wait_frames(count=8):
    """An hourglass that stands, then turns over: one frame per column."""
    glass = art.emoji("\u231B", 30)
    angles = [0, 0, 0, 36, 72, 108, 144, 180]
    frames = []
    for angle in angles[:count]:
        frame = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
        turned = glass.rotate(angle, Image.BICUBIC)
        shadow = Image.new("L", (SIZE, SIZE), 0)
        shadow.paste(turned.getchannel("A"), (7, 8))
        art.layer(frame, art.scaled_mask(art.blurred(shadow, 1.6), 0.5), (0, 0, 0))
        frame.alpha_composite(turned, (5, 5))
        frames.append(frame)
    return art.strip(frames)


def main():
    folder = os.path.join(sys.argv[1], "images", "cursors")
    pictures = {"arrow.png": arrow, "hand.png": hand, "wait.png": wait_frames}
    art.make_pictures(folder, pictures, __file__)


if __name__ == "__main__":
    main()
