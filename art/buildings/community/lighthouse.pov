// A banded tower on a rock, with the keeper's house at its foot.
Lawn(2)
#for (Turn, 0, 330, 36) Rock(<1.05, 0, 1.35> + vrotate(x * .4, y * Turn), <.22, Between(.18, .3), .22>) #end
union {
  Drum(0, .44, .24, Cobble)
  cone {
    0, .37, y * 2.1, .22
    pigment { gradient y color_map { [.5 srgb Trim / 255] [.5 srgb Red / 255] } scale .76 translate y * .2 }
    finish { diffuse .9 }
  }
  #for (Y, .68, 1.6, .76) union { ArchWindow(0, Y + .36, .09, .18) OnRound(0, .37 - (Y + .36) * .0714, 55) } #end
  union { Gate(0, .18, .34, Navy) translate y * .24 OnRound(0, .345, 50) }
  Taper(y * 1.98, .23, .36, .12, Trim)
  #for (Turn, 0, 330, 30) Railing(vrotate(<.34, 2.1, 0>, y * Turn), vrotate(<.34, 2.1, 0>, y * (Turn + 30)), Iron) #end
  cylinder { y * 2.1, y * 2.46, .18 Glow(<255, 232, 130>) }
  #for (Turn, 20, 340, 45) Drum(vrotate(<.18, 2.1, 0>, y * Turn), .01, .36, Iron) #end
  Dome(y * 2.48, .21, .2, Red)
  Put(1.05, 1.35, 0)
}
union {
  GableHouse(.55, .48, .65, .28, Clapboard(Trim), Red)
  Door(.275, Navy)
  LifeRing(.275, .56)
  LeftWindows(.65, 2, .17, 1)
  Chimney(<.275, .65, .45>, .2)
  Put(1.35, .28, 0)
}
union { Steps(-.11, .11, .24, 5, Cobble) OnRound(<1.05, 0, 1.35>, .56, 50) }
SteppingStones(.3, .7, .12, .45)
SteppingStones(.45, .6, 1.1, .15)
object { RowingBoat(Blue) Put(.45, .25, 0) }
Rock(<.25, 0, 1.7>, <.16, .14, .2>)
object { Bird(Trim) translate <.25, .11, 1.7> }
Bush(<.22, 0, 1.3>, .09, Leaf)
