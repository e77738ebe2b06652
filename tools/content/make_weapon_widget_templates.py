# Writes the templates of the framework's weapon widgets: the armory's attribute row and the
# popup of a weapon that a level reward upgraded.
# Run from anywhere: python3 tools/content/make_weapon_widget_templates.py
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_template_parts import *  # noqa: F401,F403

GOLD = (1, 0.84, 0.2, 1)
GAUGE_BACK = (0.3, 0.33, 0.36, 1)

def step_button(name, bid, x, label):
    normal = hexc(GREEN)
    return obj(name, [rect(pos=(x, 0), size=(34, 34)), image(WHITE), {"type": "Button", "Colors": colors(normal)}],
               [obj("Label", [stretch(), text(label, 28, darker(normal, 0.9), 1, 1, bold=True, wrap=False)])], id=bid)

# One attribute row: locked, the unlock button with its price; unlocked, minus, gauge and plus.
name_id, unlocked_id, minus_id, gauge_id, plus_id = 2, 3, 4, 5, 6
locked_id, unlock_id, unlock_text_id, price_id, icon_id, amount_id = 7, 8, 9, 10, 11, 12
write("WeaponAttributeView", {"name": "WeaponAttributeView", "components": [
    rect((0, 1), (1, 1), (0, 0), (0, 40), (0.5, 1)), image((0.3, 0.34, 0.38, 0.6), raycast=False),
    {"type": "WeaponAttributeModifierView", "AttributeNameText": ref(name_id), "UnlockedView": ref(unlocked_id),
     "PlusButton": ref(plus_id), "MinusButton": ref(minus_id), "Gauge": ref(gauge_id), "LockedView": ref(locked_id),
     "UnlockButton": ref(unlock_id), "UnlockText": ref(unlock_text_id), "PriceTagView": ref(price_id)}],
    "children": [
        obj("AttributeNameText", [rect((0, 0), (0.5, 1), (10, 0), (-10, 0)), text("", 22, TEXT, 0, 1, wrap=False)],
            id=name_id),
        obj("UnlockedView", [rect((0.5, 0), (1, 1), (0, 0), (0, 0))], [
            step_button("MinusButton", minus_id, -105, "-"),
            obj("Gauge", [rect(size=(160, 16)),
                          {"type": "TwoWayStepperGauge", "Color": list(GAUGE_BACK), "StepsCount": 4, "Step": 0,
                           "FrontColor": list(hexc(GREEN)), "BackColor": list(hexc(RED)), "RaycastTarget": False}],
                id=gauge_id),
            step_button("PlusButton", plus_id, 105, "+")], id=unlocked_id),
        obj("LockedView", [rect((0.5, 0), (1, 1), (0, 0), (0, 0))], [
            obj("UnlockButton", [rect(size=(240, 34)), image(WHITE),
                                 {"type": "Button", "Colors": colors((0.3, 0.34, 0.38, 1))}], [
                obj("UnlockText", [rect((0, 0), (0.5, 1), (6, 0), (-6, 0)), text("Unlock", 22, TEXT, 1, 1, bold=True,
                                                                                   wrap=False)], id=unlock_text_id),
                obj("PriceTag", [rect((0.5, 0), (1, 1), (0, 0), (0, 0)),
                                 {"type": "PriceTagView", "CurrencyIcon": ref(icon_id), "PriceAmountText": ref(amount_id),
                                  "Currency": "Coins", "PriceAmount": 200}], [
                    obj("CurrencyIcon", [rect((0, 0.5), (0, 0.5), (14, 0), (24, 24)), image(GOLD, raycast=False)],
                        id=icon_id),
                    obj("Amount", [rect((0, 0), (1, 1), (14, 0), (-28, 0)), text("-200", 22, WHITE, 1, 1, bold=True,
                                                                               wrap=False)], id=amount_id)],
                    id=price_id)], id=unlock_id)], id=locked_id, active=False)]})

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
