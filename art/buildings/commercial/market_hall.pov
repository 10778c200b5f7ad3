// A vault of glass and iron, with stalls spilling out along its side.
Square(3, Paving)
union {
  Walls(1.7, .85, 2.05, Bricks(Brick)) Band(1.7, .85, 2.05, Trim)
  intersection { cylinder { <.85, .85, .1>, <.85, .85, 2.04>, .8 } plane { -y, -.85 } Glazing(Sky) }
  #for (Z, .3, 2.06, .29)
    intersection { torus { .8, .024 rotate x * 90 } plane { -y, 0 } translate <.85, .85, Z> Paint(Moss) }
  #end
  #for (Turn, 22.5, 160, 22.5)
    Rod(<.85, .85, .1> + vrotate(x * .8, z * Turn), <.85, .85, 2.04> + vrotate(x * .8, z * Turn), .012, Trim)
  #end
  intersection { cylinder { <.85, .85, 0>, <.85, .85, .12>, .86 } plane { -y, -.85 } Bricks(Brick) }
  intersection {
    torus { .86, .04 rotate x * 90 } plane { -y, 0 }
    scale <1, 1, 2> translate <.85, .85, .05>
    Paint(Trim)
  }
  intersection { cylinder { -z * .01, z * .01, .62 } plane { -y, 0 } translate <.85, .89, 0> Glazing(Glass) }
  #for (Turn, 0, 180, 22.5) Rod(<.85, .89, -.012>, <.85, .89, -.012> + vrotate(x * .63, z * Turn), .013, Trim) #end
  union { Clock(.85, 1.03, .17) translate -z * .02 }
  Flag(<.85, 1.72, .05>, .4, Red)
  Gate(.85, .46, .66, Moss)
  ArchWindow(.3, .15, .26, .5)
  ArchWindow(1.4, .15, .26, .5)
  union {
    #for (I, 0, 3)
      union {
        Porthole(.24, .7, .06)
        union { Awning(.02, .46, 0, Festive[mod(I * 2, 5)]) scale <1, 1, 1.6> translate y * .56 }
        box { <.04, 0, -.42>, <.44, .13, -.22> Boards(Pine) }
        Tray(<.15, .13, -.32>, Festive[I])
        Tray(<.33, .13, -.32>, (mod(I, 2) ? Orange : Leaf))
        translate x * (.03 + I * .5)
      }
    #end
    OnLeft(2.05)
  }
  Put(1.05, .8, 0)
}
Person(<.35, 0, 1.3>, Red)
Person(<.3, 0, 2.2>, Teal)
Person(<1.8, 0, .45>, Plum)
object { Van(Leaf, Cream) Put(2.5, .25, 0) }
Circus(.5, .45, .3, Cobble)
Tree(<.5, 0, .45>, .6, Leaf)
Crate(<1.1, 0, .55>, .15)
Tray(<1.3, 0, .55>, Red)
