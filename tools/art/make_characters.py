#!/usr/bin/env python3
"""Draws the game's characters and their clothes, and writes the character templates.

    tools/art/make_characters.py        (from the repository root)

Every character is a tree of flat parts in one style: legs, one torso per dress, a round head
with its hair and face, two bare arms drawn as skeletal sprite meshes, and two hands that are
placing areas. The four dresses are the same four styles on everybody, so a cloth standing for
dress n fits whoever it is dropped on. Writes, over whatever is there:

    content/art/characters/<id>/*.svg       the parts of each character
    content/art/clothes/*.svg               each dress folded and unfolded
    content/templates/characters/<id>.json  one template per character

Change the tables below and run it again; the scenes place the templates by path.
"""

import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PX = 100  # picture pixels per world unit

# Skin tones and the features drawn on every face.
SKIN = ["#F7DECE", "#F3D2A2", "#D4AB88", "#AF7E57", "#7C533E"]
FEATURES = "#662113"
CHEEKS = "#F4ABBA"

# The four dresses everybody has, by dress number.
DRESSES = [
    {"name": "sunny tee", "main": "#FFCC4D", "trim": "#F4900C"},
    {"name": "stripes", "main": "#DD2E44", "trim": "#FFFFFF"},
    {"name": "overalls", "main": "#55ACEE", "trim": "#E1E8ED"},
    {"name": "party dress", "main": "#AA8DD8", "trim": "#FFCC4D"},
]

# Each character starts in its own dress ("dress" below, a dress number).
# Body sizes in world units at scale 1 (the bar shows characters at 0.7). The origin of a
# character is its hips: where it sits on a seat, or stands on the floor.
BODIES = {
    "child": dict(legs=1.0, legW=0.28, torsoH=1.05, torsoW=0.85, headR=0.55, headY=1.5,
                  shoulder=(0.36, 0.92), upper=0.45, fore=0.45, armW=0.22, handR=0.14),
    "adult": dict(legs=1.5, legW=0.33, torsoH=1.4, torsoW=1.0, headR=0.52, headY=1.86,
                  shoulder=(0.43, 1.25), upper=0.62, fore=0.62, armW=0.24, handR=0.15),
    "grand": dict(legs=1.3, legW=0.34, torsoH=1.35, torsoW=1.15, headR=0.52, headY=1.8,
                  shoulder=(0.48, 1.18), upper=0.57, fore=0.57, armW=0.24, handR=0.15),
}

CHARACTERS = [
    dict(id="mia", name="Mia", body="child", skin=SKIN[1], hair="pigtails", hairColor="#963B22",
         trousers="#3B88C3", shoes="#DD2E44", dress=3),
    dict(id="leo", name="Leo", body="child", skin=SKIN[4], hair="curly", hairColor="#292F33",
         trousers="#77B255", shoes="#F4900C", dress=1),
    dict(id="sam", name="Sam", body="child", skin=SKIN[2], hair="spiky", hairColor="#E95F28",
         trousers="#744EAA", shoes="#55ACEE", dress=2),
    dict(id="ana", name="Ana", body="adult", skin=SKIN[3], hair="long", hairColor="#292F33",
         trousers="#3B88C3", shoes="#744EAA", dress=0),
    dict(id="tom", name="Tom", body="adult", skin=SKIN[0], hair="beard", hairColor="#FFAC33",
         trousers="#66757F", shoes="#8A4B38", dress=1),
    dict(id="rosa", name="Rosa", body="grand", skin=SKIN[1], hair="bun", hairColor="#CCD6DD",
         trousers="#C1694F", shoes="#8A4B38", dress=2),
]

# Sorting orders inside a character; placement re-sorts them as a block.
ORDER = dict(hairBack=99, legs=100, arms=101, dress=102, head=104, hands=105)
# The arms' rest angles (degrees; 0 points along +x): hanging down, a little outwards.
LEFT_REST, RIGHT_REST = -84, -96


class Picture:
    """An SVG drawn in world units with y up, over the box [x0, x1] x [y0, y1]."""

    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.parts = []

    def add(self, element):
        self.parts.append(element)

    def pivot(self):
        return [round(-self.x0 / (self.x1 - self.x0), 4), round(-self.y0 / (self.y1 - self.y0), 4)]

    def write(self, path):
        w = round((self.x1 - self.x0) * PX)
        h = round((self.y1 - self.y0) * PX)
        body = "\n".join(self.parts)
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">\n'
                f'<g transform="translate({-self.x0 * PX:g} {self.y1 * PX:g}) '
                f'scale({PX} {-PX})">\n{body}\n</g>\n</svg>\n')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def n(v):
    return f"{v:.4g}"


def rect(x, y, w, h, fill, r=0):
    return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{n(r)}" '
            f'fill="{fill}"/>')


def circle(x, y, r, fill, extra=""):
    return f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="{fill}"{extra}/>'


def ellipse(x, y, rx, ry, fill):
    return f'<ellipse cx="{n(x)}" cy="{n(y)}" rx="{n(rx)}" ry="{n(ry)}" fill="{fill}"/>'


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


def star(cx, cy, r, fill):
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{n(cx + rr * math.cos(a))} {n(cy + rr * math.sin(a))}")
    return path("M" + "L".join(pts) + "Z", fill)


# --- parts -------------------------------------------------------------------------------

def legs_picture(c, b):
    half = b["legW"] + 0.03
    p = Picture(-half - 0.06, -b["legs"], half + 0.06, 0.2)
    for side in (-1, 1):
        x = side * (b["legW"] / 2 + 0.03)
        p.add(rect(x - b["legW"] / 2, -b["legs"] + 0.12, b["legW"], b["legs"] + 0.08,
                   c["trousers"], b["legW"] * 0.4))
        p.add(ellipse(x + side * 0.05, -b["legs"] + 0.1, b["legW"] * 0.62, 0.1, c["shoes"]))
    p.add(rect(-half, -0.05, 2 * half, 0.25, c["trousers"], 0.08))
    return p


def torso_picture(c, b, d):
    dress = DRESSES[d]
    w, h = b["torsoW"], b["torsoH"]
    sx, sy = b["shoulder"]
    cap = b["armW"] * 0.78
    bottom = -0.5 if d == 3 else -0.1
    skirt = w * 0.7 if d == 3 else w / 2
    p = Picture(-max(w / 2, sx + cap, skirt) - 0.02, bottom - 0.02,
                max(w / 2, sx + cap, skirt) + 0.02, h + 0.02)
    p.add(rect(-0.12, h - 0.15, 0.24, 0.17, c["skin"], 0.06))  # the neck
    main = dress["main"]
    if d == 2:  # overalls over a light tee
        p.add(rect(-w / 2, -0.1, w, h - 0.05, dress["trim"], w * 0.28))
        for side in (-1, 1):
            p.add(circle(side * sx, sy, cap, dress["trim"]))
        p.add(rect(-w * 0.36, -0.1, w * 0.72, h * 0.62, main, 0.08))
        for side in (-1, 1):
            p.add(rect(side * w * 0.27 - 0.05, h * 0.5, 0.1, h * 0.42, main, 0.04))
            p.add(circle(side * w * 0.2, h * 0.46, 0.045, "#FFCC4D"))
        p.add(rect(-w * 0.16, h * 0.18, w * 0.32, h * 0.18, "#3B88C3", 0.04))
    else:
        p.add(rect(-w / 2, -0.1, w, h - 0.05, main, w * 0.28))
        for side in (-1, 1):
            p.add(circle(side * sx, sy, cap, main))
        if d == 0:
            p.add(path(f"M{n(-0.16)} {n(h - 0.06)}Q0 {n(h - 0.26)} {n(0.16)} {n(h - 0.06)}Z",
                       dress["trim"]))
        if d == 1:
            y = 0.05
            while y < h - 0.25:
                p.add(rect(-w / 2 + 0.02, y, w - 0.04, 0.08, dress["trim"], 0.03))
                y += 0.2
            for side in (-1, 1):
                p.add(rect(side * sx - cap, sy - 0.04, 2 * cap, 0.08, dress["trim"], 0.03))
        if d == 3:
            p.add(path(f"M{n(-w * 0.42)} 0.32L{n(w * 0.42)} 0.32L{n(skirt)} {n(bottom)}"
                       f"L{n(-skirt)} {n(bottom)}Z", main))
            p.add(rect(-w * 0.45, 0.28, w * 0.9, 0.1, dress["trim"], 0.05))
            for x, y in ((-0.22, 0.65), (0.18, 0.85), (0.05, 0.05), (-0.3, -0.25), (0.32, -0.2)):
                if y < h - 0.2:
                    p.add(star(x * w / 0.85, y, 0.07, dress["trim"]))
    return p


def head_picture(c, b):
    r = b["headR"]
    hair = c["hair"]
    extra = 0.42 * r if hair == "pigtails" else 0.12 * r
    top = 1.45 * r if hair == "bun" else 1.2 * r
    p = Picture(-r * 1.12 - extra, -r * 1.08, r * 1.12 + extra, top)
    hc = c["hairColor"]
    if hair == "pigtails":
        for side in (-1, 1):
            p.add(circle(side * r * 1.08, r * 0.05, r * 0.36, hc))
            p.add(circle(side * r * 0.86, r * 0.2, r * 0.1, "#FF7892"))
    for side in (-1, 1):  # ears
        p.add(circle(side * r * 0.97, -r * 0.05, r * 0.17, c["skin"]))
    if hair == "bun":
        p.add(circle(0, r * 1.12, r * 0.32, hc))
    p.add(circle(0, 0, r, c["skin"]))
    # The hair over the top of the head.
    if hair in ("pigtails", "long", "bun"):
        p.add(path(f"M{n(-r * 1.04)} {n(r * 0.08)}A{n(r * 1.04)} {n(r * 1.04)} 0 0 0 "
                   f"{n(r * 1.04)} {n(r * 0.08)}Q{n(r * 0.5)} {n(r * 0.62)} {n(-r * 0.1)} "
                   f"{n(r * 0.5)}Q{n(-r * 0.6)} {n(r * 0.45)} {n(-r * 1.04)} {n(r * 0.08)}Z", hc))
    elif hair == "curly":
        for i in range(9):
            a = math.pi * (0.05 + 0.9 * i / 8)
            p.add(circle(r * 0.88 * math.cos(a), r * 0.88 * math.sin(a) + r * 0.08,
                         r * 0.27, hc))
    elif hair == "spiky":
        pts = [f"{n(-r * 1.02)} {n(r * 0.1)}"]
        for i in range(7):
            a = math.pi * (1 - i / 6)
            tip = 1.22 if i % 2 else 1.0
            pts.append(f"{n(r * tip * math.cos(a))} {n(r * tip * math.sin(a) + r * 0.08)}")
        pts.append(f"{n(r * 1.02)} {n(r * 0.1)}")
        p.add(path("M" + "L".join(pts) + f"Q0 {n(r * 0.5)} {n(-r * 1.02)} {n(r * 0.1)}Z", hc))
    elif hair == "beard":
        p.add(path(f"M{n(-r * 1.0)} {n(r * 0.15)}A{n(r * 1.0)} {n(r * 1.0)} 0 0 0 "
                   f"{n(r * 1.0)} {n(r * 0.15)}Q0 {n(r * 0.55)} {n(-r * 1.0)} {n(r * 0.15)}Z", hc))
        p.add(path(f"M{n(-r * 0.92)} {n(-r * 0.1)}Q{n(-r * 0.8)} {n(-r * 1.1)} 0 {n(-r * 1.08)}"
                   f"Q{n(r * 0.8)} {n(-r * 1.1)} {n(r * 0.92)} {n(-r * 0.1)}Q{n(r * 0.4)} "
                   f"{n(-r * 0.45)} 0 {n(-r * 0.42)}Q{n(-r * 0.4)} {n(-r * 0.45)} "
                   f"{n(-r * 0.92)} {n(-r * 0.1)}Z", hc))
    # The face.
    for side in (-1, 1):
        p.add(ellipse(side * r * 0.34, r * 0.05, r * 0.12, r * 0.17, FEATURES))
        p.add(circle(side * r * 0.3, r * 0.12, r * 0.045, "#FFFFFF"))
        p.add(circle(side * r * 0.58, -r * 0.28, r * 0.14, CHEEKS, ' fill-opacity="0.8"'))
    mouth_y = -r * 0.32
    p.add(path(f"M{n(-r * 0.25)} {n(mouth_y)}Q0 {n(mouth_y - r * 0.3)} {n(r * 0.25)} "
               f"{n(mouth_y)}Q0 {n(mouth_y - r * 0.12)} {n(-r * 0.25)} {n(mouth_y)}Z", FEATURES))
    if hair == "bun":  # glasses
        for side in (-1, 1):
            p.add(circle(side * r * 0.34, r * 0.05, r * 0.24, "none",
                         f' stroke="#292F33" stroke-width="{n(r * 0.07)}"'))
        p.add(rect(-r * 0.12, r * 0.07, r * 0.24, r * 0.06, "#292F33"))
    return p


def hair_back_picture(c, b):
    r = b["headR"]
    p = Picture(-r * 1.15, -r * 2.0, r * 1.15, r * 0.9)
    p.add(path(f"M{n(-r * 1.05)} {n(r * 0.2)}A{n(r * 1.05)} {n(r * 0.9)} 0 0 0 {n(r * 1.05)} "
               f"{n(r * 0.2)}L{n(r * 1.12)} {n(-r * 1.85)}Q0 {n(-r * 2.0)} {n(-r * 1.12)} "
               f"{n(-r * 1.85)}Z", c["hairColor"]))
    return p


def arm_picture(c, b):
    w = b["armW"]
    length = b["upper"] + b["fore"]
    p = Picture(-w / 2 - 0.01, -length - 0.02, w / 2 + 0.01, 0.02)
    p.add(rect(-w / 2, -length, w, length + 0.01, c["skin"], w / 2))
    return p


def hand_picture(c, b):
    r = b["handR"]
    p = Picture(-r * 1.45, -r * 1.1, r * 1.1, r * 1.1)
    p.add(circle(-r * 0.95, r * 0.15, r * 0.42, c["skin"]))  # the thumb
    p.add(circle(0, 0, r, c["skin"]))
    return p


def clothes_pictures(d):
    dress = DRESSES[d]
    main, trim = dress["main"], dress["trim"]
    # Folded: a neat square parcel with a fold across.
    folded = Picture(-0.5, -0.32, 0.5, 0.32)
    folded.add(rect(-0.48, -0.3, 0.96, 0.6, main, 0.1))
    folded.add(rect(-0.48, -0.05, 0.96, 0.1, "#000000", 0.04).replace('fill="#000000"',
                                                                      'fill="#000000" '
                                                                      'fill-opacity="0.12"'))
    if d == 1:
        for y in (-0.2, 0.12):
            folded.add(rect(-0.46, y, 0.92, 0.07, trim, 0.03))
    elif d == 2:
        folded.add(rect(-0.3, -0.28, 0.6, 0.22, "#3B88C3", 0.05))
    else:
        folded.add(star(0.25, 0.16, 0.09, trim) if d == 3 else
                   rect(-0.16, 0.1, 0.32, 0.1, trim, 0.05))
    # Unfolded: the garment laid out, as it is carried.
    open_ = Picture(-0.72, -0.78, 0.72, 0.62)
    if d == 3:
        open_.add(path("M-0.3 0.55L0.3 0.55L0.36 0.1L0.7 -0.75L-0.7 -0.75L-0.36 0.1Z", main))
        open_.add(rect(-0.4, 0.05, 0.8, 0.1, trim, 0.05))
        for x, y in ((-0.3, -0.35), (0.2, -0.5), (0.05, 0.35), (0.4, -0.15)):
            open_.add(star(x, y, 0.07, trim))
    else:
        body = trim if d == 2 else main
        open_.add(path("M-0.35 0.58L-0.7 0.3L-0.52 0.02L-0.38 0.1L-0.38 -0.72L0.38 -0.72L0.38 "
                       "0.1L0.52 0.02L0.7 0.3L0.35 0.58Q0 0.38 -0.35 0.58Z", body))
        if d == 0:
            open_.add(path("M-0.18 0.5Q0 0.3 0.18 0.5Z", trim))
        if d == 1:
            for y in (-0.55, -0.3, -0.05, 0.2):
                open_.add(rect(-0.38, y, 0.76, 0.1, trim, 0.03))
        if d == 2:
            open_.add(rect(-0.3, -0.72, 0.6, 0.75, main, 0.06))
            for side in (-1, 1):
                open_.add(rect(side * 0.2 - 0.04, 0.0, 0.08, 0.5, main, 0.03))
    return folded, open_


# --- templates ---------------------------------------------------------------------------

def sprite(path, pic, order, ppu=PX):
    return {"type": "SpriteRenderer", "fields": {
        "sprite": {"path": path, "pivot": pic.pivot(), "pixelsPerUnit": ppu},
        "sortingOrder": order}}


def arm_objects(side, c, b, art):
    """The bones of one arm (under Upper), its mesh (under SpriteMeshes), and its hand."""
    name = "LeftArm" if side > 0 else "RightArm"
    key = name.lower()
    rest = LEFT_REST if side > 0 else RIGHT_REST
    sx, sy = b["shoulder"]
    hand = {
        "id": f"{key}-hand", "name": f"{'Left' if side > 0 else 'Right'}Hand",
        "rotation": -rest,
        "components": [
            sprite(f"{art}/hand.svg", hand_picture(c, b), ORDER["hands"]),
            {"type": "BoxCollider2D", "fields": {"size": [b["handR"] * 3, b["handR"] * 3],
                                                 "isTrigger": True}},
            {"type": "PlacingObjectData", "fields": {
                "arrayOfPoints": [{"ref": f"{key}-hold"}],
                "objectForReference_SP": {"ref": f"{key}-hand", "component": "SpriteRenderer"},
                "arrayOfObjectPlacedSounds": ["sounds/pop.wav"]}},
        ],
        "children": [{"id": f"{key}-hold", "name": f"{'Left' if side > 0 else 'Right'}Hold"}],
    }
    bones = {
        "id": f"{key}-0", "name": f"{name}_0", "position": [side * sx, sy], "rotation": rest,
        "children": [{
            "id": f"{key}-1", "name": f"{name}_1", "position": [b["upper"], 0],
            "children": [{"name": f"{name}_3", "position": [b["fore"], 0], "children": [hand]}],
        }],
    }
    mesh = {
        "name": f"{name}_2", "position": [side * sx, sy], "rotation": rest + 90,
        "components": [{"type": "SkinnedSpriteMesh", "fields": {
            "sprite": {"path": f"{art}/arm.svg", "pivot": arm_picture(c, b).pivot()},
            "sortingOrder": ORDER["arms"],
            "bones": [{"ref": f"{key}-0"}, {"ref": f"{key}-1"}]}}],
    }
    return bones, mesh


def character_template(c):
    b = BODIES[c["body"]]
    art = f"art/characters/{c['id']}"
    out = os.path.join(ROOT, "content", art)
    legs = legs_picture(c, b)
    legs.write(os.path.join(out, "legs.svg"))
    head = head_picture(c, b)
    head.write(os.path.join(out, "head.svg"))
    arm_picture(c, b).write(os.path.join(out, "arm.svg"))
    hand_picture(c, b).write(os.path.join(out, "hand.svg"))
    dresses = []
    for d in range(len(DRESSES)):
        pic = torso_picture(c, b, d)
        pic.write(os.path.join(out, f"dress{d}.svg"))
        dresses.append({"id": f"dress{d}", "name": f"Dress{d}", "active": d == c["dress"],
                        "components": [sprite(f"{art}/dress{d}.svg", pic, ORDER["dress"])]})
    head_object = {"name": "Head", "position": [0, b["headY"]],
                   "components": [sprite(f"{art}/head.svg", head, ORDER["head"])]}
    if c["hair"] == "long":
        back = hair_back_picture(c, b)
        back.write(os.path.join(out, "hair_back.svg"))
        head_object["children"] = [{"name": "HairBack", "components": [
            sprite(f"{art}/hair_back.svg", back, ORDER["hairBack"])]}]
    left_bones, left_mesh = arm_objects(1, c, b, art)
    right_bones, right_mesh = arm_objects(-1, c, b, art)
    # What a finger takes the character by: legs, body and head, not the hands at its sides.
    top = b["headY"] + b["headR"]
    grab_w = b["torsoW"] * 0.9
    template = {
        "//": f"{c['name']}: made by tools/art/make_characters.py, which overwrites it",
        "name": c["name"], "tag": "Character", "layer": "InteractableObject",
        "components": [
            {"type": "BoxCollider2D", "fields": {
                "size": [round(grab_w, 3), round(top + b["legs"], 3)],
                "offset": [0, round((top - b["legs"]) / 2, 3)]}},
            {"type": "Animator", "fields": {"controller": "anim/character.controller.json"}},
            {"type": "CharacterManager", "fields": {
                "arrayOfDress": [{"ref": f"dress{d}"} for d in range(len(DRESSES))],
                "AutoGetParts": True,
                "tappingSound": "sounds/pick_up.wav",
                "arrayOfObjectPlacedSounds": ["sounds/placed.wav"]}},
        ],
        "children": [
            {"name": "Legs", "components": [sprite(f"{art}/legs.svg", legs, ORDER["legs"])]},
            {"name": "SpriteMeshes", "children": [left_mesh, right_mesh]},
            {"name": "Upper", "children": [
                {"name": "Body", "children": dresses}, head_object, left_bones, right_bones]},
        ],
    }
    path = os.path.join(ROOT, "content", "templates", "characters", c["id"] + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")


def main():
    for c in CHARACTERS:
        character_template(c)
    for d in range(len(DRESSES)):
        folded, open_ = clothes_pictures(d)
        folded.write(os.path.join(ROOT, "content", "art", "clothes", f"folded{d}.svg"))
        open_.write(os.path.join(ROOT, "content", "art", "clothes", f"unfolded{d}.svg"))


if __name__ == "__main__":
    main()
