// Roof upon tarred roof, with dragons on the gables.
Lawn(3) Paved(1.5, 0, 1.85, 1, Cobble)
#declare Shingle = <150, 104, 72>;
#macro Dragons(Length, Level)
  #for (End, 0, 1)
    sphere_sweep {
      linear_spline 4, 0, .035, <.12, .05, 0>, .03, <.16, .18, 0>, .026, <.26, .2, 0>, .014
      translate <Length / 2, Level, 0> rotate y * 180 * End Gloss(Gold)
    }
  #end
#end
#macro Tier(Width, Level, Height, Depth, Rise)
  union {
    box { <-Width / 2, 0, -Depth / 2>, <Width / 2, Height, Depth / 2> Boards(Pine * .82) }
    object { GableRoof(Width, Depth, Rise, Boards(Pine * .82), Shingle) translate <-Width / 2, Height, -Depth / 2> }
    Dragons(Width + .08, Height + Rise)
    union { #for (X, .16, Width - .1, .23) Porthole(X, Height - .13, .035) #end translate <-Width / 2, 0, -Depth / 2> }
    union { Porthole(0, Height + Rise * .3, .06) OnRound(0, Width / 2, 90) }
    translate y * Level
  }
#end
union {
  union {
    box { 0, <1.9, .5, 1.5> Boards(Tar * 1.2) }
    box { <-.02, 0, -.02>, <1.92, .07, 1.52> Ashlar(Stone) }
    object { HipRoof(1.9, 1.5, .38, .32, Shingle) translate y * .5 }
    ArchWindows(1.9, 9, .2, .08, .17)
    union { ArchWindows(1.5, 7, .2, .08, .17) OnLeft(1.5) }
    union { GableHouse(.5, .5, .6, .42, Boards(Pine * .82), Shingle) Gate(.25, .24, .44, Barn) Put(.7, -.25, 0) }
    translate <-.95, 0, -.75>
  }
  Tier(1.3, .85, .42, .9, .62) Tier(.62, 1.65, .42, .48, .36)
  box { <-.12, 2.2, -.12>, <.12, 2.62, .12> Boards(Pine * .82) }
  Spire(y * 2.62, .24, .6, Shingle)
  Put(1.68, 1.85, 0)
}
StoneWall(.07, .07, 1.42, .07)
StoneWall(1.95, .07, 2.93, .07)
StoneWall(.07, 2.93, .07, .12)
Fir(<.36, 0, 2.65>, 1.15)
Birch(<2.7, 0, .42>, .9)
Flowers(<.3, 0, .3>, <.7, 0, .5>, Trim)
RoseBush(<1.25, 0, .4>, .1, Pink)
Rock(<.4, 0, 1.2>, <.1, .22, .12>)
