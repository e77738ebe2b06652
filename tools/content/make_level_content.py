# Writes the level content: materials, meshes, the chunk and cell templates and the gameplay scene.
# Run from anywhere: python3 tools/content/make_level_content.py
import json, os
import pathlib
import sys
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from level_fragment_parts import broken_box, broken_cylinder, ground_trigger, hollow_walls, kill_zone, pitched_roof
A = str(pathlib.Path(__file__).resolve().parents[2] / "assets")
mats = {
 # city
 "Concrete": [0.62,0.62,0.64], "Glass": [0.42,0.58,0.75], "Asphalt": [0.2,0.2,0.22], "RoadMark": [0.92,0.92,0.85],
 "Pavement": [0.55,0.55,0.55],
 # village
 "OchreWall": [0.82,0.66,0.36], "RoofRed": [0.66,0.2,0.14], "FieldGreen": [0.36,0.56,0.25], "Grass": [0.42,0.6,0.3],
 "Wood": [0.5,0.34,0.18], "Leaves": [0.22,0.45,0.18], "DirtRoad": [0.52,0.42,0.3],
 # desert
 "Sand": [0.86,0.76,0.55], "Terracotta": [0.76,0.42,0.26], "PaleStone": [0.86,0.83,0.74],
 # abandoned
 "DarkConcrete": [0.38,0.38,0.4], "Rust": [0.5,0.28,0.14], "Rubble": [0.45,0.42,0.38],
 # military
 "Khaki": [0.6,0.55,0.37], "CamoGreen": [0.3,0.38,0.2], "Sandbag": [0.72,0.63,0.45], "FenceGrey": [0.5,0.52,0.5],
 "DarkRed": [0.5,0.12,0.1],
 # lights
 "Terrain": [0.5,0.55,0.38],
 "LampGlow": [1.0,0.9,0.55], "WindowLight": [1.0,0.85,0.45],
}
assets = []
for n,c in mats.items():
    d = {"kind":"Material","name":n,"Color":c}
    if n in ("LampGlow","WindowLight"): d["Lit"] = False
    assets.append(d)
json.dump({"assets":assets}, open(f"{A}/data/LevelMaterials.json","w"), indent=1)
meshes = [
 {"kind":"Mesh","name":"LevelBox","Primitive":"Box","Size":[1,1,1]},
 {"kind":"Mesh","name":"LevelCylinder","Primitive":"Cylinder","Radius":0.5,"Height":1,"Segments":10},
 {"kind":"Mesh","name":"LevelCone","Primitive":"Cone","Radius":0.5,"Height":1,"Segments":10},
 {"kind":"Mesh","name":"LevelSphere","Primitive":"Sphere","Radius":0.5,"Segments":10,"Rings":6},
 {"kind":"Mesh","name":"LevelRoof","Primitive":"Extrude","Outline":[[-0.5,0],[0.5,0],[0,0.5]],"Height":1},
]
json.dump({"assets":meshes}, open(f"{A}/data/LevelMeshes.json","w"), indent=1)

class T:
    def __init__(s): s.next=1
    def id(s):
        s.next+=1; return s.next

def part(name, mesh, mat, pos, scale, rot=None, collider=True, static=True, extra=None):
    o = {"name":name, "layer":9, "static":static, "position":pos, "scale":scale,
         "components":[{"type":"MeshFilter","Mesh":mesh},{"type":"MeshRenderer","Materials":[mat]}]}
    if rot: o["rotation"]=rot
    if collider: o["components"].append({"type":"BoxCollider"})
    if extra: o["components"] += extra
    return o

def box(name, mat, cx, cz, w, h, d, y0=0, rot=None, collider=True, **kw):
    return part(name, "LevelBox", mat, [cx, y0+h/2, cz], [w,h,d], rot, collider, **kw)

def ground(mat, w, d):
    return box("Ground", mat, 0, 0, w, 0.2, d, y0=-0.2)

def tree(name, x, z, h=5):
    return {"name":name, "position":[x,0,z], "children":[
        part("Trunk","LevelCylinder","Wood",[0,h*0.3,0],[0.5,h*0.6,0.5]),
        part("Crown","LevelSphere","Leaves",[0,h*0.75,0],[h*0.55,h*0.55,h*0.55], collider=False)]}

def lamp(name, x, z):
    return {"name":name, "position":[x,0,z], "children":[
        part("Pole","LevelCylinder","FenceGrey",[0,2.5,0],[0.25,5,0.25]),
        {"name":"Glow","position":[0,5.1,0],"components":[{"type":"RandomObjectActivation","Probability":0.9,"NeededDaylightState":2}],
         "children":[part("Bulb","LevelSphere","LampGlow",[0,0,0],[0.7,0.7,0.7], collider=False, static=False)]}]}

def building(name, wall, roof, cx, cz, w, d, floors, flat=True, windows=True, lit_windows=True, civilian=False, roof_breaks=True):
    # Pre-broken: the intact walls and roof show until the first hit shoots pieces loose.
    h = 3*floors
    ch = [hollow_walls("Walls", wall, w, h, d)]
    if flat and not roof_breaks:
        # A structure stands on this roof: it stays whole so the structure never floats.
        ch.append(box("Roof", roof, 0, 0, w+0.6, 0.5, d+0.6, y0=h))
    elif flat:
        ch.append(broken_box("Roof", roof, 0, 0, w+0.6, 0.5, d+0.6, y0=h, piece_size=4.5))
    else:
        ch.append(pitched_roof("Roof", roof, [0,h,-(d+0.8)/2], [w+0.8,3,d+0.8], [90,0,0]))
    if lit_windows:
        lights = []
        for f in range(floors):
            lights.append(box(f"NightWindow{f}", "WindowLight", 0, -d/2-0.05, w*0.6, 1.0, 0.1, y0=f*3+1.2, collider=False, static=False))
        ch.append({"name":"NightWindows","components":[{"type":"RandomObjectActivation","Probability":0.7,"NeededDaylightState":2}],"children":lights})
    o = {"name":name, "position":[cx,0,cz], "children":ch}
    if civilian: o["components"] = [{"type":"CivilianStructure"}]
    return o

# Children that later steps put into the chunk templates (waypoints, structure and vehicle
# places) are carried over from the file being rewritten.
KEPT_CHILDREN = ("Waypoints", "StructurePlace", "NPCPlaces")

def chunk(name, theme, w, d, h, children, rule=1, maxcell=9999, maxlevel=9999, minlevel=1):
    root = {"name":name, "components":[{"type":"Chunk","CellPosition":[-w/2,0,-d/2],"CellSize":[w,h,d],
            "RotationRule":rule,"Theme":theme,"MaxInstancesInCell":maxcell,"MaxInstancesInLevel":maxlevel,"MinLevelNumber":minlevel}],
            "children":children+[ground_trigger(w,d), kill_zone(w,d)]}
    path = f"{A}/templates/{name}.json"
    if os.path.exists(path):
        old = json.load(open(path))
        root["children"] += [c for c in old.get("children",[]) if c.get("name") in KEPT_CHILDREN]
    json.dump(root, open(path,"w"), indent=1)
    return name

def props_group(items, lo, hi, idbase):
    # a random number of the props are switched on
    ids=[]
    out=[]
    for i,it in enumerate(items):
        it = dict(it); it["id"]=idbase+i; ids.append(idbase+i); out.append(it)
    return {"name":"Props","components":[{"type":"RandomChildActivation","RandomItems":ids,"NoOfItemsToActivate":[lo,hi]}],"children":out}

def crate(name,x,z,mat="Wood",s=1.2): return broken_box(name, mat, x, z, s, s, s, counts=(2,1,2))
def barrel(name,x,z,mat="Rust"): return broken_cylinder(name,mat,[x,0.6,z],[0.8,1.2,0.8])
def car(name,x,z,mat,rot=0):
    return {"name":name,"position":[x,0,z],"rotation":[0,rot,0],"children":[
        broken_box("Body",mat,0,0,2,1,4.2,y0=0.3,piece_size=1.4), broken_box("Cabin","Glass",0,-0.2,1.8,0.8,2.2,y0=1.3,piece_size=1.4)]}
def wall(name,mat,cx,cz,w,h,d,**kw): return broken_box(name, mat, cx, cz, w, h, d, piece_size=3.0, **kw)

CITY,VILLAGE,DESERT,ABANDONED,MILITARY = 1,2,4,8,16
names = []
# ---- city
def road_ns(mat, mark, w, d, extra=[]):
    ch=[ground("Pavement",w,d), box("Road",mat,0,0,w*0.6,0.05,d,y0=0,collider=False)]
    for k in range(int(d//5)):
        ch.append(box(f"Mark{k}",mark,0,-d/2+2.5+k*5,0.3,0.06,2,y0=0,collider=False))
    return ch+extra
names.append(chunk("ChunkCityRoad", CITY, 10, 20, 10, road_ns("Asphalt","RoadMark",10,20,[lamp("Lamp",4.3,0)]+[props_group([car("Car1",-1.5,-4,"DarkRed"),car("Car2",1.5,5,"Glass",180)],0,2,100)])))
cross=[ground("Asphalt",20,20), box("Plaza","Pavement",-7.5,-7.5,5,0.1,5), box("Plaza2","Pavement",7.5,7.5,5,0.1,5),
       box("Plaza3","Pavement",-7.5,7.5,5,0.1,5), box("Plaza4","Pavement",7.5,-7.5,5,0.1,5), lamp("Lamp1",-6,-6), lamp("Lamp2",6,6)]
names.append(chunk("ChunkCityCrossing", CITY, 20, 20, 10, cross))
names.append(chunk("ChunkCityTower", CITY, 20, 20, 35, [ground("Pavement",20,20), building("Tower","Concrete","Glass",0,0,12,12,9,civilian=True,roof_breaks=False),
    box("Entrance","Glass",0,-6.3,4,3,0.6), tree("Tree1",-8,-8), tree("Tree2",8,-8)], maxcell=2))
names.append(chunk("ChunkCityOffices", CITY, 20, 20, 30, [ground("Pavement",20,20), building("OfficeA","Concrete","DarkConcrete",-4.5,0,8,16,6,civilian=True),
    building("OfficeB","Glass","Concrete",5,2,8,12,4,civilian=True), props_group([car("Car1",5,-7,"DarkRed",90),crate("Bin",8,-8,"FenceGrey",1)],0,2,100)]))
names.append(chunk("ChunkCityPark", CITY|VILLAGE, 10, 10, 10, [ground("Grass",10,10), props_group([tree(f"Tree{i}",x,z) for i,(x,z) in enumerate([(-3,-3),(3,-3),(-3,3),(3,3),(0,0)])],2,5,100)]))
# ---- village
names.append(chunk("ChunkVillageHouse", VILLAGE, 20, 20, 15, [ground("Grass",20,20), building("House","OchreWall","RoofRed",0,0,10,8,2,flat=False,civilian=True),
    wall("FenceN","Wood",0,9,18,1,0.2), wall("FenceW","Wood",-9,0,0.2,1,18), props_group([tree("Tree1",6,6),tree("Tree2",-6,6),crate("Crate",6,-6)],1,3,100)]))
field=[ground("FieldGreen",20,20)]+[box(f"Row{i}","Leaves",-8+i*4,0,1.2,0.6,18,collider=False) for i in range(5)]
names.append(chunk("ChunkVillageField", VILLAGE, 20, 20, 10, field))
names.append(chunk("ChunkVillageRoad", VILLAGE|DESERT, 10, 20, 10, [ground("Grass",10,20), box("Road","DirtRoad",0,0,5,0.05,20,collider=False),
    props_group([tree("Tree1",-3.5,-6),tree("Tree2",3.5,2),crate("Cart",3,-4)],0,3,100)]))
names.append(chunk("ChunkVillageBarn", VILLAGE, 20, 10, 15, [ground("DirtRoad",20,10), building("Barn","Wood","RoofRed",-3,0,12,7,2,flat=False,lit_windows=False,civilian=True),
    broken_cylinder("Silo","PaleStone",[6.5,4,0],[3,8,3],slices=4), part("SiloTop","LevelCone","RoofRed",[6.5,8.75,0],[3.2,1.5,3.2],collider=False)]))
# ---- desert
names.append(chunk("ChunkDesertHouse", DESERT, 20, 20, 15, [ground("Sand",20,20), building("House","PaleStone","Terracotta",-3,-2,9,9,2,civilian=True),
    building("Annex","Terracotta","PaleStone",5,5,6,6,1,civilian=True), wall("Wall","PaleStone",0,-9,18,1.5,0.5), props_group([barrel("Jar1",7,-6,"Terracotta"),barrel("Jar2",8,-5,"Terracotta")],0,2,100)]))
dunes=[ground("Sand",20,20)]+[part(f"Dune{i}","LevelSphere","Sand",[x,0,z],[s,s*0.35,s*1.3],collider=True) for i,(x,z,s) in enumerate([(-5,-4,8),(5,3,9),(-2,6,6)])]
names.append(chunk("ChunkDesertDunes", DESERT, 20, 20, 10, dunes))
names.append(chunk("ChunkDesertWell", DESERT|VILLAGE, 10, 10, 10, [ground("Sand",10,10), part("Well","LevelCylinder","PaleStone",[0,0.5,0],[2.5,1,2.5]),
    box("Beam","Wood",0,0,3,0.3,0.3,y0=2.5,collider=False), props_group([tree("Palm",3,3,6)],0,1,100)]))
# ---- abandoned city
ruin=[ground("Rubble",20,20), wall("WallA","DarkConcrete",-5,-6,9,7,0.6), wall("WallB","DarkConcrete",-9,0,0.6,5,12), wall("WallC","DarkConcrete",4,5,7,9,0.6),
      box("Slab","DarkConcrete",2,-2,6,0.5,5,y0=0,rot=[8,20,0]), props_group([part(f"Chunk{i}","LevelBox","Rubble",[x,0.4,z],[1.5,0.8,1.2]) for i,(x,z) in enumerate([(3,-7),(-2,3),(7,-3),(-6,7)])],1,4,100)]
names.append(chunk("ChunkAbandonedBlock", ABANDONED, 20, 20, 20, ruin))
names.append(chunk("ChunkAbandonedTower", ABANDONED|CITY, 20, 20, 30, [ground("Rubble",20,20), building("Shell","DarkConcrete","Rust",0,0,12,10,7,lit_windows=False,roof_breaks=False),
    box("Collapse","Rubble",0,-7,10,2,3)], minlevel=2, maxcell=1))
names.append(chunk("ChunkAbandonedRoad", ABANDONED, 10, 20, 10, road_ns("Asphalt","Rubble",10,20,[props_group([car("Wreck1",-1.5,-3,"Rust",20),car("Wreck2",1.5,6,"Rust",170),barrel("Barrel",3.5,0)],1,3,100)])))
names.append(chunk("ChunkAbandonedYard", ABANDONED|MILITARY, 20, 20, 10, [ground("Rubble",20,20), wall("Fence","Rust",0,9.5,19,2,0.2),
    props_group([barrel(f"Barrel{i}",x,z) for i,(x,z) in enumerate([(-6,-6),(-5,-6),(-6,-5),(5,4),(6,5)])],2,5,100), broken_cylinder("Tank","Rust",[0,2,0],[5,4,5],slices=3)]))
# ---- military
names.append(chunk("ChunkMilitaryBunker", MILITARY, 20, 20, 10, [ground("Khaki",20,20), box("Bunker","CamoGreen",0,0,10,3,8,collider=False), box("Slit","DarkConcrete",0,-4.05,6,0.5,0.1,y0=1.8,collider=False),
    box("BagsA","Sandbag",-7,-7,5,1.2,1.2), box("BagsB","Sandbag",7,-7,5,1.2,1.2), box("Flag","DarkRed",0,0,0.1,1,1.6,y0=4.5,collider=False)], maxcell=1))
names.append(chunk("ChunkMilitaryWatchtower", MILITARY, 10, 10, 15, [ground("Khaki",10,10)]+[box(f"Leg{i}","Wood",x,z,0.4,8,0.4) for i,(x,z) in enumerate([(-1.5,-1.5),(1.5,-1.5),(-1.5,1.5),(1.5,1.5)])]+
    [box("Deck","Wood",0,0,4,0.3,4,y0=8,collider=False), box("Hut","CamoGreen",0,0,3.5,2,3.5,y0=8.3,collider=False), box("Light","LampGlow",0,-1.8,0.6,0.6,0.2,y0=9.3,collider=False,static=False)], maxcell=2))
names.append(chunk("ChunkMilitaryWall", MILITARY, 20, 10, 10, [ground("Khaki",20,10), wall("Wall","Sandbag",0,0,18,1.5,1.5), wall("Gate","FenceGrey",0,3,4,3,0.2),
    props_group([crate(f"Ammo{i}",x,z,"CamoGreen") for i,(x,z) in enumerate([(-6,3),(-4.5,3),(5,3.5)])],0,3,100)]))
names.append(chunk("ChunkMilitaryRoad", MILITARY|DESERT, 10, 20, 10, [ground("Khaki",10,20), box("Road","DirtRoad",0,0,6,0.05,20,collider=False),
    props_group([car("Jeep",-1.5,-3,"CamoGreen"),crate("Crate",3.8,5,"CamoGreen")],0,2,100)]))
names.append(chunk("ChunkMilitaryDepot", MILITARY, 20, 20, 10, [ground("Khaki",20,20)]+
    [building(f"Tent{i}","CamoGreen","Khaki",x,z,6,8,1,flat=False,lit_windows=False) for i,(x,z) in enumerate([(-5,-3),(5,-3)])]+
    [props_group([crate(f"Crate{i}",x,z,"Khaki",1.5) for i,(x,z) in enumerate([(-6,6),(-4,6),(0,7),(5,6),(7,7)])],2,5,100), wall("FenceS","FenceGrey",0,-9.5,19,2,0.1)]))

# roadside decorations
def deco(name, children):
    json.dump({"name":name,"children":children}, open(f"{A}/templates/{name}.json","w"), indent=1)
deco("CellDecoTree",[tree("Tree",0,0,6)])
deco("CellDecoLampPost",[lamp("Lamp",0,0)])
deco("CellDecoFencePost",[box("Post","Wood",0,0,0.3,1.5,0.3), box("Rail","Wood",0,0,0.15,0.2,4,y0=1.1,collider=False)])

json.dump({"name":"Cell","components":[{"type":"Cell"}]}, open(f"{A}/templates/Cell.json","w"), indent=1)

# ---- the gameplay scenes
# Later steps and the level work own the scenes; this script only keeps their navigation surface
# on the scenery the chunks bring: static scenery and the pre-broken pieces still standing.
NAVIGATION_LAYERS = (1 << 9) | (1 << 10)
for scene_name in ("Gameplay", "GameplayShort", "GameplayMedium"):
    path = f"{A}/scenes/{scene_name}.json"
    if not os.path.exists(path): continue
    scene = json.load(open(path))
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "NavigationSurface": c["LayerMask"] = NAVIGATION_LAYERS
    open(path, "w").write(json.dumps(scene, indent=1) + "\n")
print(len(names), "chunk templates")
