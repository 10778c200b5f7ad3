// Flats that step back floor by floor, each with a garden on the roof below.
Square(3, Paving)
#for (Floor, 0, 5)
  #declare Side = 2.45 - Floor * .3;
  union {
    box { 0, <Side, .46, Side> #if (mod(Floor, 2)) Boards(Pine) #else Plaster(Trim) #end }
    FlatRoof(Side, .44, Side, Grass)
    #declare Bays = int(Side / .55 + .5);
    #for (Face, 0, 1)
      union {
        #for (Bay, .5, Bays)
          #if (Floor = 0 & Face = 0 & Bay = 1.5)
            Door(Side * Bay / Bays, Orange) #else
            Panes(Side * Bay / Bays, .08, .36, .28, 2, 1, Iron)
          #end
          #if (rand(Random) < .4) Awning(Side * Bay / Bays - .2, Side * Bay / Bays + .2, .42, Orange) #end
        #end
        #for (X, .1, Side, .21)
          #if (rand(Random) < .4) RoseBush(<X, .48, .06>, .065, (rand(Random) < .5 ? Pink : Yellow))
          #elseif (rand(Random) < .6) Bush(<X, .46, .03>, .07, Leaf) Ball(<X, .42, -.04>, <.04, .08, .025>, Leaf * .85) #end
        #end
        #if (Face) OnLeft(Side) #end
      }
    #end
    #if (Floor < 5)
      Tree(<.16, .46, Side - .18>, .5, Leaf)
      Fir(<Side - .16, .46, .16>, .45) #else
      Tree(<.55, .46, .6>, .8, Pink)
      Parasol(<.25, .46, .28>, Orange)
    #end
    translate <2.88 - Side, Floor * .46, 2.88 - Side>
  }
#end
Bed(1.7, .08, 2.8, .3, Red)
object { Bench(Pine) Put(.22, 1.2, 0) }
Topiary(<.2, 0, 2>)
Topiary(<.2, 0, 2.6>)
