// Round logs, a stone chimney and a camp fire among the firs.
Lawn(2)
union {
  LogWalls(1.05, .58, .85, Pine * .86)
  object { GableRoof(1.15, .93, .42, Boards(Timber * 1.2), Moss) translate <-.05, .62, -.04> }
  union { Door(.3, Barn) ShutteredWindow(.72, .2, Barn) translate -z * .035 }
  Dormer(.55, .68, .06, Boards(Pine), Moss)
  union {
    box { <.24, 0, -.17>, <.62, .5, 0> Bricks(Stone) }
    box { <.32, 0, -.16>, <.54, 1.2, 0> Bricks(Stone) }
    Block(<.3, 1.2, -.18>, <.56, 1.24, .02>, Cobble) Smoke(<.43, 1.3, -.08>)
    OnLeft(.85)
  }
  box { <-.05, 0, -.3>, <1.1, .03, 0> Planks(Pine) }
  Railing(<.52, .03, -.28>, <1.08, .03, -.28>, Timber)
  Put(.68, .85, 0)
}
SteppingStones(.98, .08, .98, .46)
#for (Turn, 0, 320, 40) Rock(<.42, 0, .38> + vrotate(x * .12, y * Turn), .04) #end
cone { <.42, 0, .38>, .065, <.42, .18, .38>, 0 Glow(Orange) }
cone { <.39, 0, .35>, .04, <.39, .11, .35>, 0 Glow(Yellow) }
Rod(<.15, .04, .62>, <.5, .04, .7>, .04, Timber)
LogPile(<1.45, 0, .14>, .26, .04, 5)
Fir(<.26, 0, 1.72>, 1.1)
Fir(<.2, 0, 1.15>, .6)
