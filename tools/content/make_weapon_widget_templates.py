# Writes the templates of the framework's weapon widgets: the armory's attribute row and the
# popup of a weapon that a level reward upgraded.
# Run from anywhere: python3 tools/content/make_weapon_widget_templates.py
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_template_parts import *  # noqa: F401,F403


# One attribute row of the armory: its label, then either the unlock button with its price or
# the minus button, the two-way gauge and the plus button.
ids = Ids(); ids.n = 2000
name_id, unlocked_id, locked_id, plus_id, minus_id, gauge_id = [ids.next() for _ in range(6)]
unlock_id, unlock_text_id, tag_id, tag_icon, tag_amount = [ids.next() for _ in range(5)]
def small_button(bid, name, label, pos, color):
    normal = hexc(color)
    return obj(name, [rect(pos=pos, size=(36, 32)), image(WHITE), {"type": "Button", "Colors": colors(normal)}],
               [obj("Text", [stretch(), text(label, 26, darker(normal, 0.9), 1, 1, bold=True, wrap=False)])], id=bid)
unlocked = obj("UnlockedView", [rect((0.4, 0), (1, 1), (0, 0), (0, 0))], [
    small_button(minus_id, "MinusButton", "-", (-150, 0), RED),
    obj("Gauge", [rect(pos=(0, 0), size=(240, 16)),
                  {"type": "TwoWayStepperGauge", "Color": [0.3, 0.33, 0.36, 1], "StepsCount": 4, "Step": 0,
                   "FrontColor": list(hexc(GREEN)), "BackColor": list(hexc(RED)), "RaycastTarget": False}],
        id=gauge_id),
    small_button(plus_id, "PlusButton", "+", (150, 0), GREEN)], id=unlocked_id)
unlock_normal = hexc(GREEN)
locked = obj("LockedView", [rect((0.4, 0), (1, 1), (0, 0), (0, 0))], [
    obj("UnlockButton", [rect(pos=(0, 0), size=(300, 34)), image(WHITE), {"type": "Button", "Colors": colors(unlock_normal)}], [
        obj("UnlockText", [rect((0, 0), (0.5, 1), (0, 0), (0, 0)), text("Unlock", 20, darker(unlock_normal, 0.9), 1, 1,
                                                                       bold=True, wrap=False)], id=unlock_text_id),
        obj("PriceTag", [rect((0.5, 0), (1, 1), (0, 0), (0, 0)),
                         {"type": "PriceTagView", "CurrencyIcon": ref(tag_icon), "PriceAmountText": ref(tag_amount),
                          "Currency": "Coins", "PriceAmount": 200}],
            [obj("CurrencyIcon", [rect((0, 0.5), (0, 0.5), (16, 0), (24, 24)), image(WHITE, raycast=False)], id=tag_icon),
             obj("Amount", [rect((0, 0), (1, 1), (16, 0), (-32, 0)), text("-200", 20, WHITE, 1, 1, bold=True, wrap=False)],
                 id=tag_amount)], id=tag_id)], id=unlock_id)], id=locked_id, active=False)
write("WeaponAttributeView", {"name": "WeaponAttributeView", "components": [
    rect((0, 1), (1, 1), (0, 0), (0, 40), (0.5, 1)), image((0.3, 0.34, 0.38, 0.6), raycast=False),
    {"type": "WeaponAttributeModifierView", "AttributeNameText": ref(name_id), "UnlockedView": ref(unlocked_id),
     "PlusButton": ref(plus_id), "MinusButton": ref(minus_id), "Gauge": ref(gauge_id), "LockedView": ref(locked_id),
     "UnlockButton": ref(unlock_id), "UnlockText": ref(unlock_text_id), "PriceTagView": ref(tag_id)}],
    "children": [obj("AttributeNameText", [rect((0, 0), (0.4, 1), (10, 0), (-10, 0)), text("", 22, TEXT, 0, 1, wrap=False)],
                     id=name_id), unlocked, locked]})

# The weapon that a level reward gave an upgrade point.
write("WeaponUpgradeRewardView", {"name": "WeaponUpgradeRewardView", "components": [
    rect(size=(180, 150)), {"type": "WeaponUpgradeRewardView", "WeaponIcon": ref(2), "WeaponName": ref(3)}],
    "children": [
        obj("WeaponIcon", [rect((0.5, 1), (0.5, 1), (0, -40), (80, 64)), image(WHITE, raycast=False)], id=2),
        obj("WeaponName", [rect((0, 0), (1, 0), (0, 50), (0, 30)), text("", 24, WHITE, 1, 1, bold=True, wrap=False)],
            id=3),
        obj("Points", [rect((0, 0), (1, 0), (0, 18), (0, 28)), text("+1 upgrade point", 20, hexc(GREEN), 1, 1,
                                                                     wrap=False)])]})
print("ok")
