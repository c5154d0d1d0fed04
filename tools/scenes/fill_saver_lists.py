#!/usr/bin/env python3
"""Fills the saver's lists of a building scene from what the scene holds.

    tools/scenes/fill_saver_lists.py content/scenes/6.1.BuildingScene.json [...]

A building scene keeps what its StateSaverAndLoader (on the camera object) lists. Run this after
adding, removing or moving props, characters, areas or devices; it brings these fields of the
saver up to date and leaves everything else as it is:

    arrayOfObjectStateToSave   every interactable (props, characters, clothes, cords), except
                               the wardrobe screen's garments (objects with Folded): the screen's
                               own state is not in the file, so its garments start afresh too
    arrayOfAllObjects          those, and every place they can be put: each point of every
                               placing area (characters' hands too), each area without points,
                               each standing point of the character bar, and each one's parent
                               at the start (a dispenser holding its spares, say); and every
                               parent of those up to the root, since a listed object whose
                               parent is not listed comes back at the root
    arrayOfGeneratorsObjects   every ObjectGenerator
    arrayOfSwitcherObjects     every SwitcherObject
    arrayOfStateChangerObjects every StateChangerObject

A saved file names objects by their position in these lists, so entries never move: a removed
object leaves a null in its place, new objects are added at the end, and a child's saved room
still comes back after the scene has changed. Do the same by hand; never reorder the lists.
The saver's other lists (areas to refresh, objects sorted on the first visit) are the scene
maker's choice and stay as they are. An object the lists need that has no "id" gets one made of
its parents' and its own names. tests/game/scenario/saved_scene_lists_test.cpp checks that
every building scene's lists are complete.
"""

import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

INTERACTABLES = {"Interactable", "CharacterManager", "ClothAttacherObjects", "AttacherObjects"}
NOT_SAVED = {"Folded"}  # wardrobe-screen garments


class Node:
    """One object of the scene, also inside a placed template."""

    def __init__(self, entry, parent, instance=None, path=None, template_ids=None):
        self.entry = entry  # the JSON object (of the scene or of the template file)
        self.parent = parent
        self.instance = instance  # the scene entry that placed the template this node is in
        self.path = path  # names from the template's root, for nodes inside a template
        self.template_ids = template_ids  # id -> Node inside that template
        self.types = [c["type"] for c in entry.get("components", [])]
        self.children = []

    def fields(self, component_type):
        for c in self.entry.get("components", []):
            if c["type"] == component_type:
                return c.get("fields", {})
        return None

    def ref(self, used_ids):
        if self.instance is not None and self.path:
            return {"ref": self.instance["id"], "path": self.path}
        entry = self.instance if self.instance is not None else self.entry
        if "id" not in entry:
            entry["id"] = fresh_id(self, used_ids)
        return {"ref": entry["id"]}


def fresh_id(node, used_ids):
    names = []
    n = node
    while n is not None:
        names.append(n.entry.get("name", "object"))
        n = n.parent
    base = re.sub(r"[^a-z0-9]+", "_", "_".join(reversed(names)).lower()).strip("_")
    candidate, k = base, 2
    while candidate in used_ids:
        candidate, k = f"{base}_{k}", k + 1
    used_ids.add(candidate)
    return candidate


def load_template(path):
    with open(os.path.join(CONTENT, path), encoding="utf-8") as f:
        return json.load(f)


def build(entry, parent, nodes, ids, instance=None, path=None, template_ids=None):
    if "template" in entry and instance is None:
        root = load_template(entry["template"])
        inner = {}
        node = Node(root, parent, instance=entry, path="", template_ids=inner)
        node.name = entry.get("name", root.get("name"))
        # The placing entry may set its root components' fields.
        node.types = [c["type"] for c in root.get("components", [])]
        nodes.append(node)
        if "id" in entry:
            ids[entry["id"]] = node
        for child in root.get("children", []):
            node.children.append(build_inner(child, node, nodes, entry, "", inner))
        return node
    node = Node(entry, parent, instance=instance, path=path, template_ids=template_ids)
    nodes.append(node)
    if "id" in entry:
        ids[entry["id"]] = node
    for child in entry.get("children", []):
        node.children.append(build(child, node, nodes, ids))
    return node


def build_inner(entry, parent, nodes, instance, parent_path, inner):
    path = (parent_path + "/" if parent_path else "") + entry.get("name", "GameObject")
    node = Node(entry, parent, instance=instance, path=path, template_ids=inner)
    nodes.append(node)
    if "id" in entry:
        inner[entry["id"]] = node
    for child in entry.get("children", []):
        node.children.append(build_inner(child, node, nodes, instance, path, inner))
    return node


def resolve(ref, node, ids):
    """The node a {"ref": ...} in `node`'s fields names (`node` None: a field of the scene)."""
    if not isinstance(ref, dict) or "ref" not in ref:
        return None
    inside = node is not None and node.template_ids is not None and node.path is not None
    table = node.template_ids if inside else ids
    target = table.get(ref["ref"]) if table is not None else None
    if target is None:
        target = ids.get(ref["ref"])
    if target is not None and ref.get("path"):
        for name in ref["path"].split("/"):
            target = next((c for c in target.children if c.entry.get("name") == name), None)
            if target is None:
                return None
    return target


def saver_fields(nodes):
    for n in nodes:
        if "StateSaverAndLoader" in n.types and n.instance is None:
            for c in n.entry["components"]:
                if c["type"] == "StateSaverAndLoader":
                    return c.setdefault("fields", {})
    return None


def fill(scene_path):
    with open(scene_path, encoding="utf-8") as f:
        text = f.read()
    scene = json.loads(text)
    nodes, ids = [], {}
    for entry in scene["objects"]:
        build(entry, None, nodes, ids)
    used_ids = set(ids) | {n.instance["id"] for n in nodes if n.instance is not None}
    fields = saver_fields(nodes)
    if fields is None:
        print(f"{scene_path}: no StateSaverAndLoader; nothing to fill")
        return

    saved = [n for n in nodes if INTERACTABLES & set(n.types) and not NOT_SAVED & set(n.types)]
    places = set()
    for n in nodes:
        area = n.fields("PlacingObjectData")
        if area is not None:
            points = [resolve(r, n, ids) for r in area.get("arrayOfPoints", [])]
            points = [p for p in points if p is not None]
            places.update(id(p) for p in points) if points else places.add(id(n))
        bar = n.fields("CharacterBarController")
        if bar is not None:
            if bar.get("isAutoGetStandingPoints"):
                places.update(id(c) for c in n.children)
            for r in bar.get("arrayOfStandingPoints", []):
                p = resolve(r, n, ids)
                if p is not None:
                    places.add(id(p))
    for n in saved:
        if n.parent is not None:
            places.add(id(n.parent))
    # Closed under parents: a listed object whose parent is not listed comes back at the root,
    # which for a point would tear it off its area.
    keep = {id(n) for n in saved} | places
    for n in nodes:
        if id(n) in keep:
            up = n.parent
            while up is not None and id(up) not in keep:
                keep.add(id(up))
                up = up.parent
    every = [n for n in nodes if id(n) in keep]

    def merged(field, wanted):
        # A file stores each entry by its position in the list: entries keep their places, a
        # removed object leaves an empty one (null), new ones go at the end. Files saved before
        # the change then still line up with the scene.
        wanted = list(wanted)
        wanted_ids = {id(n) for n in wanted}
        out, placed = [], set()
        for r in fields.get(field, []):
            n = resolve(r, None, ids)
            if n is not None and id(n) in wanted_ids and id(n) not in placed:
                out.append(n.ref(used_ids))
                placed.add(id(n))
            else:
                out.append(None)
        for n in wanted:
            if id(n) not in placed:
                out.append(n.ref(used_ids))
                placed.add(id(n))
        while out and out[-1] is None:
            out.pop()
        fields[field] = out

    merged("arrayOfObjectStateToSave", saved)
    merged("arrayOfGeneratorsObjects", (n for n in nodes if "ObjectGenerator" in n.types))
    merged("arrayOfSwitcherObjects", (n for n in nodes if "SwitcherObject" in n.types))
    merged("arrayOfStateChangerObjects", (n for n in nodes if "StateChangerObject" in n.types))
    merged("arrayOfAllObjects", every)
    # The saver's fields in their declared order, whatever order they had.
    order = ["arrayOfObjectStateToSave", "arrayOfPlacingObjectsToRefresh",
             "arrayOfGeneratorsObjects", "arrayOfSwitcherObjects", "arrayOfStateChangerObjects",
             "arrayOfAllObjects", "arrayOfInteractableForInitStoringOrder"]
    tidy = {k: fields[k] for k in order if k in fields}
    tidy.update({k: v for k, v in fields.items() if k not in tidy})
    fields.clear()
    fields.update(tidy)

    out = json.dumps(scene, indent=1, ensure_ascii=False)
    if text.endswith("\n"):
        out += "\n"
    if out != text:
        with open(scene_path, "w", encoding="utf-8") as f:
            f.write(out)
    print(f"{scene_path}: {len(saved)} saved objects, {len(every)} objects whose parent is kept")


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[2].strip())
        return 2
    for path in sys.argv[1:]:
        fill(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
